// karvel-data pose [--u FACTOR] MODEL FRAMES OUT.bmp
// MODEL is an MDL file, its skin the BMP of the same base name beside it,
// or the name of one of the data kit's characters (made on the spot).
// FRAMES is a comma-separated list; each frame becomes a row of three
// views (front, right side, three-quarter from the front right), all at one
// scale and centred like the demo centres them. FRAMES "skin" draws the
// skin with the texture triangles instead. --u multiplies u as the demo
// does for some models at start-up (a character brings its own factor).
#include "datakit/characters/pose_command.h"

#include "datakit/characters/character.h"
#include "datakit/files.h"
#include "datakit/mdl/mdl_writer.h"
#include "datakit/mdl/mdl_reader.h"
#include "datakit/mdl/pose_raster.h"
#include "datakit/usage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

static int fail(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: %s\n", message.c_str());
    return 1;
}

static bool make_named(const std::string& name, MdlContents* model, RgbImage* skin, float* u_factor, std::string* error)
{
    Character (*const makers[])() = {make_messiah, make_father, make_wolfguy};
    for (auto make : makers) {
        Character character = make();
        if (character.name != name) continue;
        *skin = character.skin;
        *u_factor = character.u_factor;
        return decode_mdl(encode_mdl(bake_character(character)), model, error);
    }
    return *error = "no model or character " + name, false;
}

static bool load(const std::string& path, MdlContents* model, RgbImage* skin, float* u_factor, std::string* error)
{
    if (path.size() < 4 || path.substr(path.size() - 4) != ".mdl") return make_named(path, model, skin, u_factor, error);
    std::vector<unsigned char> bytes;
    if (!read_file(path, &bytes)) return *error = "cannot read " + path, false;
    if (!decode_mdl(bytes, model, error)) return *error = path + ": " + *error, false;
    std::string skin_path = path.substr(0, path.find_last_of('.')) + ".bmp";
    if (!read_file(skin_path, &bytes)) return *error = "cannot read " + skin_path, false;
    if (!decode_bmp(bytes, skin, error)) return *error = skin_path + ": " + *error, false;
    return true;
}

// The mean of a frame's vertices: the demo centres frames across on it.
static Vec3 frame_centre(const MdlContents& model, int frame)
{
    Vec3 sum = {0.0f, 0.0f, 0.0f};
    for (int v = 0; v < model.vertex_count; ++v) sum = sum + frame_position(model, frame, v);
    sum = sum * (1.0f / static_cast<float>(model.vertex_count));
    return sum;
}

static bool parse_frames(const std::string& text, int frame_count, std::vector<int>* frames)
{
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        char* end = nullptr;
        long frame = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || frame < 0 || frame >= frame_count) return false;
        frames->push_back(static_cast<int>(frame));
    }
    return !frames->empty();
}

struct PoseOptions {
    float u_factor = 1.0f;
    bool u_given = false;
    float height = 30.0f;      // z at the middle of each panel
    float scale = 3.4f;        // pixels per unit
};

// Takes the leading options; false on an unknown one.
static bool parse_options(int* count, char*** arguments, PoseOptions* options)
{
    while (*count >= 2 && (*arguments)[0][0] == '-') {
        std::string name = (*arguments)[0];
        float value = std::strtof((*arguments)[1], nullptr);
        if (name == "--u") options->u_factor = value, options->u_given = true;
        else if (name == "--at") options->height = value;
        else if (name == "--scale") options->scale = value;
        else return false;
        *arguments += 2;
        *count -= 2;
    }
    return true;
}

int command_pose(int count, char** arguments)
{
    PoseOptions options;
    if (!parse_options(&count, &arguments, &options) || count != 3)
        return datakit_usage_error("pose [--u FACTOR] [--at HEIGHT] [--scale PIXELS] MODEL FRAMES OUT.bmp");
    MdlContents model;
    RgbImage skin;
    std::string error;
    float u_factor = 1.0f;
    if (!load(arguments[0], &model, &skin, &u_factor, &error)) return fail(error);
    if (options.u_given) u_factor = options.u_factor;
    if (std::strcmp(arguments[1], "skin") == 0)
        return write_file(arguments[2], encode_bmp_24(draw_skin_layout(model, skin, u_factor))) ? 0 : fail("cannot write");
    std::vector<int> frames;
    if (!parse_frames(arguments[1], model.frame_count, &frames)) return fail("bad frame list " + std::string(arguments[1]));
    const int panel = 240;
    const Vec3 views[] = {{-1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {-0.7f, 0.7f, -0.15f}};
    RgbImage picture = make_rgb_image(panel * 3, panel * static_cast<int>(frames.size()));
    for (size_t row = 0; row < frames.size(); ++row)
        for (int column = 0; column < 3; ++column) {
            Vec3 centre = frame_centre(model, frames[row]);
            centre.z = options.height;
            PoseView view = {views[column], centre, options.scale, u_factor};
            draw_pose(&picture, column * panel, static_cast<int>(row) * panel, panel, panel, model, skin, frames[row], view);
        }
    return write_file(arguments[2], encode_bmp_24(picture)) ? 0 : fail("cannot write " + std::string(arguments[2]));
}
