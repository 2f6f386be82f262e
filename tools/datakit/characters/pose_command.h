// karvel-data pose: pictures of a model's frames drawn in software.
#pragma once

int command_pose(int count, char** arguments);
