// The six lines a part logs about its scene once it is set up.
#pragma once

struct PartScene;

// values: meshes, vertices, faces, lights, object keys, camera keys, each
// logged as "<part>: meshes %d" and so on.
void log_part_counts(const char* part, const int values[6]);

// The same six lines for a part's scene as it stands: meshes, vertices and
// lights as the Scene has them, faces and keys as the counts have them.
void log_part_counts(const char* part, const PartScene* scene);
