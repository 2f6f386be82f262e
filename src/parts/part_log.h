// The six lines a part logs about its scene once it is set up.
#pragma once

// values: meshes, vertices, faces, lights, object keys, camera keys, each
// logged as "<part>: meshes %d" and so on.
void log_part_counts(const char* part, const int values[6]);
