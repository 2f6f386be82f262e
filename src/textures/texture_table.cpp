/*
 * Keeps loaded textures in one array whose index is the texture id. find_texture looks a name up
 * and on a miss calls load_texture, which reads the picture, takes an id and uploads it;
 * register_texture enters a ready-made picture instead. Ids count up until free_textures empties
 * the table.
 */
#include "textures/texture.h"

#include "draw/draw.h"
#include "shell/loading_screen.h"
#include "shell/log.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

Texture textures[MAX_TEXTURES];
int texture_count = 0;
bool textures_without_gl = false;

// Names entered by find_texture; ids handed out otherwise keep an empty name.
static char texture_names[MAX_TEXTURES][TEXTURE_NAME_SIZE];

int next_texture_id(const char* name)
{
    if (texture_count >= MAX_TEXTURES)
        fatal_errorf("Too many textures: %s would be number %d, at most %d fit", name, texture_count + 1,
                     MAX_TEXTURES);
    // Hands out the old count: the first call returns 0 and leaves 1.
    return texture_count++;
}

void free_textures()
{
    // The table owns its pixels, also those given to register_texture, so they must come from
    // malloc or be null.
    for (int id = 0; id < texture_count; ++id) std::free(textures[id].pixels);
    for (int id = 0; id < texture_count; ++id) textures[id] = {};
    std::memset(texture_names, 0, sizeof texture_names);
    texture_count = 0;
}

static void copy_lower(char* out, const char* name)
{
    if (std::strlen(name) >= TEXTURE_NAME_SIZE)
        fatal_errorf("Texture name %s is longer than %d characters", name, TEXTURE_NAME_SIZE - 1);
    for (; *name; ++name) *out++ = static_cast<char>(std::tolower(static_cast<unsigned char>(*name)));
    *out = '\0';
}

int find_texture(const char* name, bool repeat)
{
    // A hit keeps the wrapping of the first load, whatever repeat says now.
    for (int id = 0; id < texture_count; ++id)
        if (texture_names[id][0] && strcasecmp(texture_names[id], name) == 0) return id;
    char lower[TEXTURE_NAME_SIZE];
    copy_lower(lower, name);
    int id = load_texture(lower, repeat);
    std::memcpy(texture_names[id], lower, sizeof lower);
    return id;
}

int load_texture(const char* name, bool repeat)
{
    char lower[TEXTURE_NAME_SIZE];
    copy_lower(lower, name);
    // Room for seven spaces, at most TEXTURE_NAME_SIZE - 1 characters and the ending zero.
    char line[TEXTURE_NAME_SIZE + 8];
    std::snprintf(line, sizeof line, "       %s", lower);
    loading_text(line, true);
    Texture texture = {};
    read_bmp(&texture, lower);
    texture.id = next_texture_id(lower);
    textures[texture.id] = texture;
    upload_texture(&textures[texture.id], repeat);
    return texture.id;
}

void upload_texture(const Texture* texture, bool repeat)
{
    if (textures_without_gl) return;
    draw_upload_texture(texture->id, texture->width, texture->height, texture->pixels,
                        repeat ? DRAW_REPEAT : DRAW_CLAMP);
}

int register_texture(const char* name, const Texture& texture, bool repeat)
{
    // Refused before an id is taken, so the table stays unchanged.
    if (std::strlen(name) >= TEXTURE_NAME_SIZE) return -1;
    const int id = next_texture_id(name);
    textures[id] = texture;
    textures[id].id = id;
    // The ending zero isn't copied: the row still holds zeros, from program start or from
    // free_textures.
    for (size_t i = 0; name[i]; ++i) texture_names[id][i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    upload_texture(&textures[id], repeat);
    return id;
}
