// Readers of materials and of the colour chunks they (and lights) contain.
#include "scene/loader_state.h"
#include "shell/log.h"
#include "textures/texture.h"

// Fills scene_materials from material chunks. read_material opens the slot at scene_material_count
// and walks the sub-chunks, whose readers write into that slot while in_material is set; the slot
// is counted only after the walk. Colours take a detour: the RGB readers put them in
// scene_loader.color, and read_diffuse_color copies them from there.
Material scene_materials[MAX_SCENE_MATERIALS];
int scene_material_count = 0;
bool scene_maps_by_name_only = false;

void read_rgb_float(long end)
{
    float rgb[3];
    if (!read_floats(rgb, 3, end)) return;
    for (int c = 0; c < 3; ++c) scene_loader.color[c] = rgb[c];
    // read_light compares this count before and after its walk, so a failed read must not raise
    // it.
    ++scene_loader.color_reads;
}

void read_rgb_byte(long end)
{
    uint8_t rgb[3];
    if (!read_bytes(rgb, sizeof rgb, end)) return;
    // Scales 0 to 255 down to 0 to 1: 51 gives 0.2.
    for (int c = 0; c < 3; ++c) scene_loader.color[c] = static_cast<float>(rgb[c] / 255.0);
    ++scene_loader.color_reads;
}

static Material* current_material() { return &scene_materials[scene_material_count]; }

void init_material(Material* material)
{
    *material = {};
    material->opacity = 100;
    material->texture = -1;
}

void read_material(long end)
{
    // A nested material would reset the slot being filled.
    if (scene_loader.in_material) return;
    if (scene_material_count >= MAX_SCENE_MATERIALS)
        fatal_file_errorf(scene_loader.file_name, "Too many materials in this scene: more than %d",
                          MAX_SCENE_MATERIALS);
    init_material(current_material());
    scene_loader.in_material = true;
    walk_chunks(end);
    scene_loader.in_material = false;
    ++scene_material_count;
}

void read_material_name(long end)
{
    if (!scene_loader.in_material) return;
    read_name(end);
    copy_name(current_material()->name, sizeof current_material()->name, scene_loader.name);
}

void read_diffuse_color(long end)
{
    // The walk comes first, as the colour lies in a sub-chunk.
    walk_chunks(end);
    if (!scene_loader.in_material) return;
    for (int c = 0; c < 3; ++c) current_material()->diffuse[c] = scene_loader.color[c];
}

// A percentage sub-chunk: its header, then a 16-bit value.
static bool read_percent(int* value, long end)
{
    uint16_t percent;
    // Six bytes are a 2-byte id and a 4-byte length. On failure the callers leave the material's
    // value as it was.
    if (!scene_loader.in_material || !skip_bytes(6, end) || !read_u16(&percent, end)) return false;
    *value = percent;
    return true;
}

void read_reflection(long end)
{
    int reflection;
    if (read_percent(&reflection, end)) current_material()->reflection = reflection;
}

// The file gives transparency.
void read_opacity(long end)
{
    int transparency;
    // A transparency of 30 gives opacity 70; without this chunk the 100 from init_material stands.
    if (read_percent(&transparency, end)) current_material()->opacity = 100 - transparency;
}

void read_map_filename(long end)
{
    // Read even outside a material, so that the walk below starts after the string.
    read_name(end);
    if (scene_loader.in_material) {
        Material* material = current_material();
        copy_name(material->map_name, sizeof material->map_name, scene_loader.name);
        if (!scene_maps_by_name_only) material->texture = find_texture(scene_loader.name, true);
        if (material->texture < 0 && !scene_maps_by_name_only)
            fatal_file_errorf(scene_loader.file_name, "texture %s not loaded! (the map of the material \"%s\")",
                              scene_loader.name, material->name);
    }
    walk_chunks(end);
}
