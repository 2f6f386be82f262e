/*
 * Builds small, fixed sample inputs for the data readers and writes them out as seed files, one
 * folder per reader. Functions ending in _seeds return named byte buffers, mostly by making a tiny
 * picture, scene or model in memory and passing it to the matching encoder. command_seeds takes
 * the target directory, writes each folder through write_seeds, and then packs some of the same
 * buffers into one archive. That archive comes last because it goes into a folder the earlier loop
 * creates. The first failed write ends the run with a message and a nonzero result.
 */
#include "datakit/seeds_command.h"

#include "datakit/archive_writer.h"
#include "datakit/bmp_writer.h"
#include "datakit/files.h"
#include "datakit/font/font.h"
#include "datakit/mdl/mdl_writer.h"
#include "datakit/scene3ds/scene3ds.h"
#include "datakit/scene3ds/shapes.h"
#include "datakit/timing.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

typedef std::vector<unsigned char> Bytes;

// The name serves twice: as the file name inside a seed folder and as the entry name when the seed
// is packed into the archive.
struct Seed {
    std::string name;
    Bytes bytes;
};

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

IndexedImage small_indexed()
{
    IndexedImage image;
    image.width = 4;
    image.height = 2;
    // One index per pixel, 4 x 2 = 8, each below 4 because the palette holds four colours of three
    // bytes (12 in all).
    image.indices = {0, 1, 2, 3, 3, 2, 1, 0};
    image.palette = {0, 0, 0, 255, 0, 255, 200, 100, 50, 255, 255, 255};
    return image;
}

RgbImage small_rgb()
{
    RgbImage image = make_rgb_image(4, 3);
    // The 36 bytes run past 255, so the cast wraps them: byte 13 is 273 and is stored as 17.
    for (size_t i = 0; i < image.rgb.size(); ++i) image.rgb[i] = static_cast<unsigned char>(i * 21);
    image.rgb[0] = 255, image.rgb[1] = 0, image.rgb[2] = 255;  // one transparent pixel
    return image;
}

// The same 24-bit picture stored top row first (a negative height).
Bytes top_down(Bytes bmp)
{
    // Must match the 3 rows of small_rgb, the picture passed in. The height field starts at byte
    // 22 of a BMP, after the 14-byte file header, the header size and the width, lowest byte
    // first: -3 becomes FD FF FF FF. Pixel data is left as it was.
    int32_t height = -3;
    for (int i = 0; i < 4; ++i) bmp[22 + i] = static_cast<unsigned char>(static_cast<uint32_t>(height) >> (8 * i));
    return bmp;
}

std::vector<Seed> bmp_seeds()
{
    Bytes rgb = encode_bmp_24(small_rgb());
    return {{"indexed.bmp", encode_bmp_8(small_indexed())}, {"rgb.bmp", rgb}, {"top-down.bmp", top_down(rgb)}};
}

std::vector<Seed> timing_seeds()
{
    std::string lines = "// section starts\r\n";
    // Mixes both line endings and both number forms in one file: "0" ends in a bare newline,
    // "10.5" in a carriage return and newline, and so on up to "170.5".
    for (int i = 0; i < 18; ++i) lines += std::to_string(i * 10) + (i % 2 ? ".5\r\n" : "\n");
    return {{"timing.dat", text_bytes(timing_text())}, {"crlf.dat", text_bytes(lines)}};
}

// Every chunk the reader knows: materials with maps, a mesh with a local
// frame, a dummy, a spot light and three cameras (the last one drives paths).
Scene3ds every_chunk_scene()
{
    Scene3ds scene;
    scene.last_frame = 100;
    Material3ds stone = material("Stone", 0.5f, 0.5f, 0.5f, "stone.bmp");
    stone.bump_map = "bump.bmp";
    stone.opacity = 50;
    stone.reflection = 30;
    scene.materials.push_back(stone);
    Mesh3ds box = box_mesh("Box", {1, 1, 1});
    paint(&box, "Stone");
    ObjectNode3ds& node = add_mesh(&scene, box, {0, 0, 1});
    node.positions.push_back(vector_key(50, {1, 1, 1}));
    node.rotations.push_back(rotation_key(80, {0, 0, 1}, 1.5f));
    add_dummy(&scene).scales.push_back(vector_key(10, {2, 2, 2}));
    add_light(&scene, "Spot", {0, 0, 5}, 1, 1, 0).spot = true;
    add_light(&scene, "Lamp", {3, 0, 5}, 0.5f, 0.5f, 1);
    add_camera(&scene, "First", {0, -5, 1}, {0, 0, 1}, 60).rolls.push_back(float_key(40, 10));
    add_camera(&scene, "Second", {5, 0, 1}, {0, 0, 1}, 40).fovs.push_back(float_key(20, 30));
    add_camera(&scene, "QuakeCam", {0, 0, 0}, {1, 0, 0}, 60).positions.push_back(vector_key(30, {1, 0, 0}));
    return scene;
}

// Two meshes with many keys each, one of them named again by a later node:
// the layout in which key counts and first keys must stay together.
Scene3ds keyed_scene()
{
    Scene3ds scene;
    scene.last_frame = 200;
    add_mesh(&scene, sphere_mesh("Ball", 1, 4, 6), {0, 0, 2});
    add_mesh(&scene, torus_mesh("Ring", 2, 0.5f, 6, 4), {0, 0, 0});
    for (int n = 0; n < 2; ++n)
        for (int k = 0; k < 6; ++k) {
            // Nodes 0 and 1 belong to the Ball and the Ring, so this loop has to run before other
            // nodes are added. Position keys fall on frames 0, 40 ... 200 and scale keys on 5, 35
            // ... 155, so the two tracks differ in timing.
            ObjectNode3ds& node = scene.nodes[static_cast<size_t>(n)];
            node.positions.push_back(vector_key(k * 40, {static_cast<float>(k), 0, 0}));
            node.scales.push_back(vector_key(k * 30 + 5, {1, 1, 1 + 0.1f * static_cast<float>(k)}));
        }
    ObjectNode3ds again;
    again.name = "Ball";
    scene.nodes.push_back(again);
    CameraNode3ds& camera = add_camera(&scene, "Camera01", {0, -10, 3}, {0, 0, 1}, 50);
    for (int k = 0; k < 5; ++k) camera.positions.push_back(vector_key(k * 50, {static_cast<float>(k), -10, 3}));
    camera.targets.push_back(vector_key(100, {1, 0, 1}));
    return scene;
}

std::vector<Seed> scene_seeds()
{
    Scene3ds plain;
    add_mesh(&plain, grid_mesh("Floor", 4, 4, 2, 2), {0, 0, 0});
    add_camera(&plain, "Camera01", {0, -5, 2}, {0, 0, 0}, 60);
    // Keep the plain scene last: command_seeds takes the back of this list for the archive.
    return {{"every-chunk.3ds", write_3ds(every_chunk_scene())},
            {"keyed.3ds", write_3ds(keyed_scene())},
            {"plain.3ds", write_3ds(plain)}};
}

// Four vertices, two triangles, three frames, a 4 x 4 skin.
std::vector<Seed> model_seeds()
{
    MdlModel model;
    model.skin_width = model.skin_height = 4;
    model.coords = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
    model.triangles = {{{0, 1, 2}}, {{0, 2, 3}}};
    for (int f = 0; f < 3; ++f) {
        MdlFrame frame;
        frame.name = "stand" + std::to_string(f + 1);
        const float z = static_cast<float>(f);
        // One position for each texture coordinate, in the same order, since the triangles'
        // indices pick corners by number. Each frame lifts the whole quad by one.
        frame.positions = {{0, 0, z}, {1, 0, z}, {1, 1, z + 1}, {0, 1, z + 1}};
        model.frames.push_back(frame);
    }
    return {{"quad.mdl", encode_mdl(model)}};
}

std::vector<Seed> archive_seeds()
{
    return {{"empty", {0, 0}}};
}

// Joins the words with a zero byte between them and none at the end: "--from", "60" gives 6 + 1 +
// 2 = 9 bytes. A single word stays as it is, and an empty list gives no bytes.
Bytes arguments(const std::vector<std::string>& words)
{
    Bytes out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out.push_back(0);
        out.insert(out.end(), words[i].begin(), words[i].end());
    }
    return out;
}

std::vector<Seed> command_line_seeds()
{
    return {{"words", arguments({"window", "stat", "res800x600x32", "pos60", "nosound"})},
            {"res", arguments({"RES1024x768"})},
            {"capture", arguments({"--capture", "clip.mp4", "--from", "60", "--length", "10", "--fps", "30",
                                   "--size", "1280x720", "--images"})},
            {"stills", arguments({"--stills", "27,46,50", "--out", "stills"})},
            {"help", arguments({"--help"})}};
}

bool write_seeds(const std::string& dir, const std::vector<Seed>& seeds)
{
    // The result is ignored so that a second run into an existing folder goes on; failure is
    // judged by the file writes alone.
    mkdir(dir.c_str(), 0755);
    for (const Seed& seed : seeds)
        if (!write_file(dir + "/" + seed.name, seed.bytes)) return false;
    return true;
}

// The archive's seed packs the other readers' seeds, so it holds entries of every kind.
bool write_archive_seed(const std::string& dir, const std::vector<Seed>& members)
{
    std::vector<PackedFile> files;
    for (const Seed& seed : members) files.push_back({seed.name, seed.bytes});
    std::string error;
    // Relies on the archive folder that write_seeds has already made for the "empty" seed.
    if (!write_archive(dir + "/archive/Data", files, &error)) {
        std::fprintf(stderr, "karvel-data: %s\n", error.c_str());
        return false;
    }
    return true;
}

} // namespace

int command_seeds(int count, char** arguments_given)
{
    // Exactly one argument, the directory. Returns 2 for wrong usage, 1 for a failed write and 0
    // on success.
    if (count != 1) {
        std::fprintf(stderr, "usage: karvel-data seeds DIR\n");
        return 2;
    }
    const std::string dir = arguments_given[0];
    mkdir(dir.c_str(), 0755);
    // Kept in variables because each list is used twice: bmp and timing go into their folders and
    // the archive, scenes into two folders with its last entry archived too.
    const std::vector<Seed> bmp = bmp_seeds(), timing = timing_seeds(), scenes = scene_seeds();
    struct Folder {
        const char* name;
        std::vector<Seed> seeds;
    };
    const Folder folders[] = {
        {"archive", archive_seeds()},   {"bmp", bmp},
        {"font", {{"font.raw", font_raw_bytes()}}}, {"timing", timing},
        {"scene", scenes},              {"keyframer", scenes},
        {"model", model_seeds()},       {"command_line", command_line_seeds()},
    };
    for (const Folder& folder : folders)
        if (!write_seeds(dir + "/" + folder.name, folder.seeds)) {
            std::fprintf(stderr, "karvel-data: cannot write the seeds of %s into %s\n", folder.name, dir.c_str());
            return 1;
        }
    std::vector<Seed> members = bmp;
    members.insert(members.end(), timing.begin(), timing.end());
    members.push_back(scenes.back());
    return write_archive_seed(dir, members) ? 0 : 1;
}
