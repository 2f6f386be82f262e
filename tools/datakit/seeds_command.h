// karvel-data seeds: small, valid files of every kind the demo reads, one
// folder per reader, as the starting inputs of the fuzz targets.
#pragma once

int command_seeds(int count, char** arguments);
