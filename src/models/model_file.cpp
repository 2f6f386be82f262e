/*
 * Reads a whole model file into memory and picks little-endian 32-bit integers and floats out of
 * it by byte offset; the header decoder is built from these two readers. The readers test no
 * bounds: the caller must know that four bytes lie at the offset. The loader therefore compares
 * the size with MODEL_HEADER_SIZE before decoding the header, and runs check_model_file before
 * reading anything behind it.
 */
#include "models/model_file.h"

#include "archive/archive.h"
#include "shell/log.h"

#include <cstring>

ModelFileBytes read_model_file(const char* name)
{
    int handle = data_open(name, "rb");
    if (handle < 0) fatal_errorf("Cannot open model file %s", name);
    data_seek(handle, 0, 2);
    long size = data_tell(handle);
    data_seek(handle, 0, 0);
    // Tested before the cast below, where a negative size would turn into a huge unsigned length.
    if (size < 0) fatal_errorf("Cannot read model file %s", name);
    ModelFileBytes bytes(static_cast<size_t>(size));
    // An empty file skips the read and comes back as an empty vector; decode_model then rejects it
    // as too short.
    size_t got = size > 0 ? data_read(bytes.data(), 1, bytes.size(), handle) : 0;
    data_close(handle);
    if (got != bytes.size()) fatal_errorf("Cannot read model file %s", name);
    return bytes;
}

int32_t model_file_int(const ModelFileBytes& bytes, int64_t at)
{
    const unsigned char* p = bytes.data() + at;
    // Put together byte by byte, so neither the host's byte order nor the alignment of the offset
    // matters: 00 01 00 00 gives 256.
    uint32_t value = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                     static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    int32_t out;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

float model_file_float(const ModelFileBytes& bytes, int64_t at)
{
    int32_t bits = model_file_int(bytes, at);
    float out;
    std::memcpy(&out, &bits, sizeof out);
    return out;
}

static void read_floats(const ModelFileBytes& bytes, int64_t at, float* out, int count)
{
    for (int i = 0; i < count; ++i) out[i] = model_file_float(bytes, at + 4 * i);
}

ModelFileHeader decode_model_header(const ModelFileBytes& bytes)
{
    ModelFileHeader h;
    h.ident = model_file_int(bytes, 0);
    h.version = model_file_int(bytes, 4);
    read_floats(bytes, 8, h.scale, 3);
    read_floats(bytes, 20, h.translate, 3);
    h.bounding_radius = model_file_float(bytes, 32);
    read_floats(bytes, 36, h.eye_position, 3);
    h.num_skins = model_file_int(bytes, 48);
    h.skin_width = model_file_int(bytes, 52);
    h.skin_height = model_file_int(bytes, 56);
    h.num_verts = model_file_int(bytes, 60);
    h.num_tris = model_file_int(bytes, 64);
    h.num_frames = model_file_int(bytes, 68);
    h.sync_type = model_file_int(bytes, 72);
    h.flags = model_file_int(bytes, 76);
    // The last field ends at byte 84, so the decoder needs at least that many bytes.
    h.size = model_file_float(bytes, 80);
    return h;
}
