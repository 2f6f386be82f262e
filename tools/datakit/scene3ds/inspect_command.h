// karvel-data inspect FILE [SECONDS]: what the demo loads from a scene file.
#pragma once

int command_inspect(int count, char** arguments);
