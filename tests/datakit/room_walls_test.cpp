// The indoor rooms side by side: each has a wall of its own, and the
// cameras of the oil room and the projector room keep moving through their
// whole sections.
#include "animation/spline.h"
#include "datakit/bmp_writer.h"
#include "datakit/characters/characters.h"
#include "datakit/scenes/gang_scene.h"
#include "datakit/scenes/greez_scene.h"
#include "datakit/scenes/mirror_room.h"
#include "datakit/scenes/oil_scene.h"
#include "datakit/scenes/scenes.h"
#include "parts/greez.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// The map of the material on a mesh's first face.
std::string wall_map(const Scene3ds& scene, const std::string& mesh_name)
{
    for (const Mesh3ds& mesh : scene.meshes) {
        if (mesh.name != mesh_name || mesh.face_materials.empty()) continue;
        for (const Material3ds& material : scene.materials)
            if (material.name == mesh.face_materials[0]) return material.map;
    }
    return "";
}

// The picture's grey levels sampled on a 64 x 64 grid, with mean 0 and
// length 1: two pictures of the same pattern in other colours or sizes
// come out nearly alike.
std::vector<double> pattern(const RgbImage& image)
{
    std::vector<double> grey;
    double sum = 0;
    for (int j = 0; j < 64; ++j)
        for (int i = 0; i < 64; ++i) {
            const unsigned char* p =
                &image.rgb[(static_cast<size_t>(j * image.height / 64) * image.width + i * image.width / 64) * 3];
            grey.push_back(0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]);
            sum += grey.back();
        }
    double length = 0;
    for (double& g : grey) g -= sum / static_cast<double>(grey.size()), length += g * g;
    for (double& g : grey) g /= std::sqrt(length);
    return grey;
}

double likeness(const std::vector<double>& a, const std::vector<double>& b)
{
    double dot = 0;
    for (size_t k = 0; k < a.size(); ++k) dot += a[k] * b[k];
    return dot;
}

TEST(IndoorRooms, NoTwoRoomsShareAWallPicture)
{
    AssetSet assets;
    make_characters(&assets);
    make_mirror_assets(&assets);
    make_gang_assets(&assets);
    make_oil_assets(&assets);
    make_greez_assets(&assets);
    std::map<std::string, const PackedFile*> files;
    for (const PackedFile& file : assets.packed) files[file.name] = &file;

    struct Room {
        const char* part;
        Scene3ds scene;
        const char* wall;
    };
    const Room rooms[] = {
        {"mirror", build_mirror_room(), "FarWall"},
        {"gang", build_gang_corridor(), "Wand01"},
        {"oil", oil_room_scene(), "walls"},
        {"greez", make_greez_scene(), "wall"},
    };
    std::vector<std::string> maps;
    std::vector<std::vector<double>> patterns;
    for (const Room& room : rooms) {
        SCOPED_TRACE(room.part);
        maps.push_back(wall_map(room.scene, room.wall));
        ASSERT_TRUE(files.count(maps.back())) << "wall map \"" << maps.back() << "\"";
        RgbImage image;
        std::string error;
        ASSERT_TRUE(decode_bmp(files[maps.back()]->bytes, &image, &error)) << error;
        patterns.push_back(pattern(image));
    }
    for (size_t a = 0; a < maps.size(); ++a)
        for (size_t b = a + 1; b < maps.size(); ++b) {
            SCOPED_TRACE(std::string(rooms[a].part) + " and " + rooms[b].part);
            EXPECT_NE(maps[a], maps[b]);
            EXPECT_LT(likeness(patterns[a], patterns[b]), 0.5);
        }
}

float angle_between(vec3 a, vec3 b)
{
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z;
    const float lengths = std::sqrt((a.x * a.x + a.y * a.y + a.z * a.z) * (b.x * b.x + b.y * b.y + b.z * b.z));
    return std::acos(std::clamp(dot / lengths, -1.0f, 1.0f)) * 57.29578f;
}

// In every three seconds of the section the camera travels at least 15
// units or turns by at least 3 degrees, to its last key and past it (the
// oil room's keys outlast the 25 s the part plays the file over).
TEST(IndoorRooms, CamerasOfTheOilAndProjectorRoomsNeverHoldStill)
{
    struct Case {
        const char* file;
        Scene3ds scene;
        float length;   // the part's animation length
        float section;  // the section's seconds
        SceneCapacity capacity;
    };
    const Case cases[] = {
        {"oilroom.3ds", oil_room_scene(), 25.0f, 48.0f, {26, 3166, 2055, 521, 15, 24, 0}},
        {"greez.3ds", make_greez_scene(), 30.0f, 30.0f,
         {GREEZ_MESHES, GREEZ_FACES, GREEZ_VERTICES, GREEZ_LIGHTS, GREEZ_CAMERA_KEYS, GREEZ_OBJECT_KEYS, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        dir.write(c.file, write_3ds(c.scene));
        std::unique_ptr<SceneStorage> loaded = load_scene_file(dir.file(c.file), c.length, c.capacity);
        auto camera_at = [&](float t) {
            Camera camera = loaded->camera;
            evaluate_camera(&camera, &loaded->scene, t);
            return camera;
        };
        for (float start = 0.0f; start + 3.0f <= c.section; start += 0.5f) {
            const Camera from = camera_at(start);
            float travel = 0.0f, turn = 0.0f;
            for (float t = start + 0.25f; t <= start + 3.0f; t += 0.25f) {
                const Camera to = camera_at(t);
                travel = std::max(travel, std::hypot(to.position.x - from.position.x, to.position.y - from.position.y,
                                                     to.position.z - from.position.z));
                turn = std::max(turn, angle_between(from.direction, to.direction));
            }
            EXPECT_TRUE(travel >= 15.0f || turn >= 3.0f) << "from " << start << " s: " << travel << " units, "
                                                         << turn << " degrees";
        }
    }
}

}  // namespace
