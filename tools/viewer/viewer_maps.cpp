#include "viewer/viewer_maps.h"

#include "datakit/data_file.h"
#include "datakit/files.h"
#include "datakit/scene3ds/scene_storage.h"
#include "platform/image_file.h"
#include "render/faces.h"
#include "textures/texture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>

// The map names of the scene, each once (ignoring case).
static std::vector<std::string> map_names(const char* scene_file, long file_size)
{
    SceneStorage names_only;
    // This load serves to fill scene_materials; its storage is dropped on return. Maps go by name
    // here because their textures are not registered yet.
    load_into_storage(&names_only, scene_file, 1.0f, capacity_for_file_size(file_size), true, MAPS_BY_NAME);
    std::vector<std::string> names;
    for (int i = 0; i < scene_material_count; ++i) {
        const char* name = scene_materials[i].map_name;
        if (!name[0]) continue;
        bool seen = false;
        // Of Wood.bmp and WOOD.BMP the first spelling met is kept and the other skipped.
        for (const std::string& other : names) seen = seen || strcasecmp(other.c_str(), name) == 0;
        if (!seen) names.push_back(name);
    }
    return names;
}

// The map file beside the scene, found whatever the case of its name;
// else the name as the data has it.
static bool read_map(const std::string& folder, const std::string& name, std::vector<unsigned char>* bytes)
{
    // Modellers on other systems may keep a folder in the name: beside the
    // scene only the file's own name counts.
    const size_t slash = name.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    if (DIR* dir = opendir(folder.c_str())) {
        std::string found;
        while (dirent* entry = readdir(dir))
            if (strcasecmp(entry->d_name, file.c_str()) == 0) found = entry->d_name;
        closedir(dir);
        // A file that is there but cannot be read falls through to the data, which is asked for
        // the full name, folder included.
        if (!found.empty() && read_file(folder + "/" + found, bytes)) return true;
    }
    return read_data_file(name.c_str(), bytes);
}

static bool ends_with_bmp(const std::string& name)
{
    return name.size() > 4 && strcasecmp(name.c_str() + name.size() - 4, ".bmp") == 0;
}

// Into the table as the demo keeps its maps: RGBA, rows bottom-up, and in
// BMP files magenta is transparent.
static int register_picture(const std::string& name, const DecodedImage& image)
{
    Texture texture = {};
    texture.width = image.width;
    texture.height = image.height;
    texture.pixels = new uint8_t[image.rgba.size()];
    std::memcpy(texture.pixels, image.rgba.data(), image.rgba.size());
    if (ends_with_bmp(name))
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            uint8_t* p = texture.pixels + i;
            // Only the exact colour counts: 255, 0, 255 becomes clear, while 254, 0, 255 stays as
            // it was.
            if (p[0] == 255 && p[1] == 0 && p[2] == 255) p[3] = 0;
        }
    return register_texture(name.c_str(), texture, true);
}

// One opaque white pixel under the missing map's name, so the loader finds an entry and the faces
// get an id to recognise later.
static int register_stand_in(const std::string& name)
{
    const DecodedImage white{1, 1, {255, 255, 255, 255}};
    return register_picture(name, white);
}

ViewerMaps load_viewer_maps(const char* scene_file)
{
    std::vector<unsigned char> scene_bytes;
    // Needed for its size, which sets the capacity of the load in map_names.
    read_data_file(scene_file, &scene_bytes);
    const std::string folder = folder_name(scene_file);
    ViewerMaps maps;
    for (const std::string& name : map_names(scene_file, static_cast<long>(scene_bytes.size()))) {
        std::vector<unsigned char> bytes;
        DecodedImage image;
        std::string why = "it is neither beside the scene nor in the data";
        // If read_map fails, why keeps its first text; the decoder is handed it to put in a reason
        // of its own.
        const int id = read_map(folder, name, &bytes) && platform_decode_image(bytes, &image, &why)
                           ? register_picture(name, image)
                           : -1;
        if (id >= 0) {
            if (!ends_with_bmp(name)) maps.foreign.push_back(id);
            continue;
        }
        std::fprintf(stderr, "karvel-view: warning: map %s: %s; drawn untextured\n", printable_name(name).c_str(),
                     why.c_str());
        const int stand_in = register_stand_in(name);
        if (stand_in < 0) maps.usable = false;
        maps.missing.push_back(stand_in);
    }
    if (!maps.usable) std::fprintf(stderr, "karvel-view: warning: a map name is too long: every face untextured\n");
    return maps;
}

static bool listed(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void settle_viewer_maps(Scene* scene, const ViewerMaps& maps)
{
    for (int m = 0; m < scene->mesh_count; ++m) {
        Mesh& mesh = scene->meshes[m];
        for (int f = 0; f < mesh.face_count; ++f) {
            Face& face = mesh.faces[f];
            // A missing map's face becomes -1, which foreign never holds, so the next test leaves
            // it alone.
            if (listed(maps.missing, face.texture)) face.texture = -1;
            if (listed(maps.foreign, face.texture)) face.flags |= FACE_LIGHT_PASS;
        }
    }
}
