// The texture table. A texture's id is also its OpenGL texture name; ids
// count from 0 in load order and nothing is ever unloaded.
#pragma once

#include <cstddef>
#include <cstdint>

enum {
    MAX_TEXTURES = 1000,
    TEXTURE_NAME_SIZE = 32,
};

struct Texture {
    uint8_t* pixels;  // RGBA, rows in file order (bottom-up)
    int width;
    int height;
    int id;
};

extern Texture textures[MAX_TEXTURES];
extern int texture_count;

// The id of the texture loaded under this file name (ignoring case), loading
// it on first use with the given wrap mode (repeat or clamp).
int find_texture(const char* name, bool repeat);
// Always loads: the BMP under the next id.
int load_texture(const char* name, bool repeat);
// Reads an 8- or 24-bit uncompressed BMP into RGBA; magenta is transparent.
void read_bmp(Texture* texture, const char* name);
// The same from a BMP file's bytes in memory; name is for messages.
void read_bmp_bytes(Texture* texture, const void* bytes, size_t size, const char* name);
// Does nothing when textures_without_gl is set.
void upload_texture(const Texture* texture, bool repeat);
// Puts a picture read elsewhere into the table under name, so that
// find_texture finds it; returns its id, or -1 when the name is too long
// for the table. The table keeps the pixels.
int register_texture(const char* name, const Texture& texture, bool repeat);
// Tools and tests without OpenGL set this: textures, glyphs and skins are
// still read into the table, but never handed to OpenGL.
extern bool textures_without_gl;
// Frees every texture's pixels and empties the table (OpenGL's copies stay).
void free_textures();
// The next id; fatal when the table is full.
int next_texture_id(const char* name);
