// karvel-data sheet: one picture of the built glows, flares and font.
#pragma once

int command_sheet(int count, char** arguments);
