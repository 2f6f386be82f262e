/*
 * Writes one material as a chunk of sub-chunks: name, three colours, reflection, opacity and up to
 * two maps. Ambient and specular are fixed at black, so only the diffuse colour comes from the
 * material.
 */
#include "datakit/scene3ds/scene_writer.h"

#include "scene/chunk_ids.h"

#include <cmath>

static void put_rgb_byte_chunk(Bytes* out, uint16_t id, const float* rgb)
{
    size_t chunk = begin_chunk(out, id);
    size_t color = begin_chunk(out, CHUNK_RGB_BYTE);
    for (int c = 0; c < 3; ++c) {
        // Clamped first, as a level outside 0 to 1 would not fit the byte. 0.5 becomes 127.5 and
        // rounds to 128.
        float level = std::fmin(std::fmax(rgb[c], 0.0f), 1.0f);
        put_u8(out, static_cast<uint8_t>(std::lround(level * 255.0f)));
    }
    end_chunk(out, color);
    end_chunk(out, chunk);
}

static void put_map(Bytes* out, uint16_t id, const std::string& file_name)
{
    // No file name means no map chunk at all, not an empty one.
    if (file_name.empty()) return;
    size_t map = begin_chunk(out, id);
    size_t strength = begin_chunk(out, CHUNK_PERCENT);
    put_u16(out, 100);
    end_chunk(out, strength);
    size_t name = begin_chunk(out, CHUNK_MAP_FILENAME);
    put_string(out, file_name);
    end_chunk(out, name);
    end_chunk(out, map);
}

void put_material(Bytes* out, const Material3ds& material)
{
    size_t chunk = begin_chunk(out, CHUNK_MATERIAL);
    size_t name = begin_chunk(out, CHUNK_MATERIAL_NAME);
    put_string(out, material.name);
    end_chunk(out, name);
    const float black[3] = {0, 0, 0};
    put_rgb_byte_chunk(out, CHUNK_MATERIAL_AMBIENT, black);
    put_rgb_byte_chunk(out, CHUNK_DIFFUSE_COLOR, material.diffuse);
    put_rgb_byte_chunk(out, CHUNK_SPECULAR_COLOR, black);
    put_percent_chunk(out, CHUNK_REFLECTION, material.reflection);
    // The file stores transparency: an opacity of 100 is written as 0, one of 30 as 70.
    put_percent_chunk(out, CHUNK_OPACITY, 100 - material.opacity);
    put_map(out, CHUNK_TEXTURE_MAP, material.map);
    put_map(out, CHUNK_BUMP_MAP, material.bump_map);
    end_chunk(out, chunk);
}
