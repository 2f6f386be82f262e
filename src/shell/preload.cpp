/*
 * Loads the textures, the font and the models that several parts share, and records where each
 * group of textures starts. The light and font bases are read from texture_count just before their
 * groups load, so loading a texture earlier or in between shifts the ids.
 */
#include "shell/preload.h"

#include "models/model.h"
#include "shell/loading_screen.h"
#include "textures/font.h"
#include "textures/texture.h"

int light_texture_base = 0;
int flare_texture_base = 0;
int font_texture_base = 0;

const char* const shared_texture_names[SHARED_TEXTURE_COUNT] = {
    "light1.bmp",       "light2.bmp",      "light3.bmp",      "light4.bmp",
    "light5.bmp",       "light6.bmp",      "light7.bmp",
    "flare_normal.bmp", "flare_heavy.bmp", "flare_ray.bmp",   "flare_cheesy.bmp",
    "flare_fire1.bmp",  "flare_fire2.bmp", "flare_fire3.bmp", "flare_fire4.bmp",
    "flare_particle.bmp", "lensflare.bmp",
};

// Scales the u texture coordinate of every template vertex of the model.
static void scale_template_u(Model* model, float factor)
{
    // Works in place, so scaling the same model twice by 0.8 would give 0.64.
    for (int i = 0; i < model->header.num_verts; ++i) model->vertices[i].uv[0] *= factor;
}

void preload_shared_assets()
{
    loading_text("Loading textures...", false);
    light_texture_base = texture_count;
    // Counts on the glows standing first in shared_texture_names and taking one id each: with the
    // lights at 0, the flares start at 7.
    flare_texture_base = light_texture_base + LIGHT_TEXTURE_COUNT;
    for (const char* name : shared_texture_names) load_texture(name, false);
    font_texture_base = texture_count;
    load_font("font.raw");
    create_model_table(3);
    loading_text("Loading messiah model...", false);
    load_model("messiah.mdl");
    loading_text("Loading father model...", false);
    scale_template_u(&models[load_model("father.mdl")], 0.8f);
    loading_text("Loading guy model...", false);
    load_model("wolfguy.mdl");
}
