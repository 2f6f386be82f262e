/*
 * Remembers the address and size of each block a part registers during set-up, copies the bytes
 * once set-up ends, and writes them back on a restart. begin_part_memory selects the part, the
 * keep calls add blocks to its list and end_part_memory fills the copies, so they must run in that
 * order. The blocks are not owned here and must stay allocated at the same address.
 */
#include "parts/part_memory.h"

#include "parts/part_scene.h"
#include "timeline/parts.h"

#include <cstring>
#include <vector>

namespace {

struct KeptMemory {
    void* at;
    size_t bytes;
    std::vector<unsigned char> copy;
};

// Slot 0 stands for a part number out of range; it stays empty because keep_part_memory ignores
// it.
std::vector<KeptMemory> kept[PART_COUNT + 1];
int part_being_set_up = 0;

template <typename T> void keep_records(T* records, int count)
{
    if (records && count > 0) keep_part_memory(records, sizeof(T) * static_cast<size_t>(count));
}

} // namespace

void begin_part_memory(int part)
{
    part_being_set_up = part >= 1 && part <= PART_COUNT ? part : 0;
    kept[part_being_set_up].clear();
}

void keep_part_memory(void* at, size_t bytes)
{
    if (part_being_set_up == 0 || !at || bytes == 0) return;
    kept[part_being_set_up].push_back({at, bytes, {}});
}

void keep_part_scene_memory(const PartScene* part)
{
    const SceneCapacity& capacity = part->capacity;
    keep_records(part->scene, 1);
    keep_records(part->camera, 1);
    keep_records(part->meshes, capacity.meshes);
    keep_records(part->faces, capacity.faces);
    keep_records(part->vertices, capacity.vertices);
    keep_records(part->lights, capacity.lights);
    keep_records(part->keys, capacity.keys);
    keep_records(part->camera_keys, capacity.camera_keys);
}

void end_part_memory()
{
    for (KeptMemory& memory : kept[part_being_set_up]) {
        // The bytes are read only now, so changes made after a block was registered are still
        // included.
        const unsigned char* bytes = static_cast<const unsigned char*>(memory.at);
        memory.copy.assign(bytes, bytes + memory.bytes);
    }
    part_being_set_up = 0;
}

void restore_part_memory(int part)
{
    if (part < 1 || part > PART_COUNT) return;
    for (const KeptMemory& memory : kept[part]) std::memcpy(memory.at, memory.copy.data(), memory.bytes);
}
