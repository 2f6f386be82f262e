// water.3ds: the drop and the sheet behind it, in the demo's camera space
// once the file is stood up as (x, z, -y): the viewer at the origin looks
// along +z, the drop is a sphere of radius 100 around (0, 0, 200), the
// sheet hangs around z = 300 and fills the view. The part moves every
// vertex itself; the file gives the rest shape.
#include "datakit/scenes/water_scene.h"

#include "datakit/scene3ds/shapes.h"
#include "datakit/scenes/scene_fit_check.h"
#include "datakit/scenes/scenes.h"
#include "parts/water.h"

#include <cmath>
#include <utility>

namespace {

// The part lets each sheet vertex j swing at a rate set by sin(j / 40):
// with 251 vertices to a row (about 80 pi), the rows swing together and
// the sheet folds into smooth upright waves instead of tearing apart. Its
// shape changes only across, so one band of rows is enough.
const int SHEET_ROW = 251;
const int SHEET_ROWS = 2;

Mesh3ds make_sheet()
{
    Mesh3ds sheet;
    sheet.name = "sheet";
    const float width = 900, height = 700;
    for (int row = 0; row < SHEET_ROWS; ++row)
        for (int i = 0; i < SHEET_ROW; ++i) {
            const float s = static_cast<float>(i) / (SHEET_ROW - 1), t = static_cast<float>(row) / (SHEET_ROWS - 1);
            sheet.vertices.push_back({(s - 0.5f) * width, 0, (t - 0.5f) * height});
            sheet.uvs.push_back({s * 3, t * 2.4f});
        }
    for (int row = 0; row + 1 < SHEET_ROWS; ++row)
        for (int i = 0; i + 1 < SHEET_ROW; ++i) {
            const int a = row * SHEET_ROW + i, b = a + 1, c = a + SHEET_ROW + 1, d = a + SHEET_ROW;
            sheet.faces.push_back({a, c, b});
            sheet.faces.push_back({a, d, c});
        }
    paint(&sheet, "Sheet");
    return sheet;
}

Mesh3ds make_drop()
{
    // Fine enough that the ripples bend smoothly instead of in facets.
    Mesh3ds drop = seamless_sphere_mesh("drop", 100, 24, 32);
    paint(&drop, "Drop");
    return drop;
}

} // namespace

Scene3ds make_water_scene()
{
    Scene3ds scene;
    scene.last_frame = 300;
    scene.materials = {material("Drop", 0.8f, 0.9f, 1.0f, "waterdrp.bmp"),
                       material("Sheet", 0.5f, 0.7f, 0.9f, "watersht.bmp")};
    add_mesh(&scene, make_drop(), {0, -200, 0});
    add_mesh(&scene, make_sheet(), {0, -300, 0});
    add_camera(&scene, "Camera01", {0, 0, 0}, {0, -200, 0}, 60);
    return scene;
}

std::string water_scene_problem(const Scene3ds& scene)
{
    const SceneCapacity room = {WATER_MESHES, WATER_FACES, WATER_VERTICES, WATER_LIGHTS,
                                WATER_CAMERA_KEYS, WATER_OBJECT_KEYS, 0};
    std::string problem = scene_fit_problem(scene, WATER_SCENE_FILE, room);
    if (!problem.empty()) return problem;
    if (scene.meshes.size() < 2) return std::string(WATER_SCENE_FILE) + " needs the drop and the sheet";
    return "";
}

void make_water_assets(AssetSet* assets)
{
    const Scene3ds scene = make_water_scene();
    refuse_scene_if(water_scene_problem(scene));
    std::string error;
    if (!check_3ds(scene, &error)) refuse_scene_if(std::string(WATER_SCENE_FILE) + ": " + error);
    assets->packed.push_back(PackedFile{WATER_SCENE_FILE, write_3ds(scene)});
    assets->packed.push_back(PackedFile{"waterdrp.bmp", encode_bmp_24(draw_drop_texture())});
    assets->packed.push_back(PackedFile{"watersht.bmp", encode_bmp_24(draw_sheet_texture())});
}
