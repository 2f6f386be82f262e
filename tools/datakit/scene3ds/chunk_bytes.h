// Little-endian chunk writing: open a chunk, put its data and sub-chunks,
// close it to fill in its length.
#pragma once

#include "scene/scene.h"

#include <cstdint>
#include <string>
#include <vector>

typedef std::vector<unsigned char> Bytes;

// Writes the id and a length to be filled in; returns the chunk's start.
size_t begin_chunk(Bytes* out, uint16_t id);
void end_chunk(Bytes* out, size_t start);
void put_u8(Bytes* out, uint8_t value);
void put_u16(Bytes* out, uint16_t value);
void put_u32(Bytes* out, uint32_t value);
void put_float(Bytes* out, float value);
void put_vec3(Bytes* out, vec3 value);
// The characters and a terminating zero.
void put_string(Bytes* out, const std::string& text);
// A chunk holding only a 16-bit percentage.
void put_percent_chunk(Bytes* out, uint16_t id, int percent);
