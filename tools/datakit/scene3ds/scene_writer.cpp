/*
 * Writes a scene as nested chunks: the main chunk holds the version, the editor data and the
 * keyframer. Each begin_chunk gives a value that the matching end_chunk needs, and inner chunks
 * are ended before the one around them. write_3ds checks nothing itself, so save_3ds runs
 * check_3ds first.
 */
#include "datakit/scene3ds/scene_writer.h"

#include "datakit/files.h"
#include "scene/chunk_ids.h"

// Reads three floats from rgb, which must hold at least that many.
void put_rgb_float(Bytes* out, const float* rgb)
{
    size_t chunk = begin_chunk(out, CHUNK_RGB_FLOAT);
    for (int c = 0; c < 3; ++c) put_float(out, rgb[c]);
    end_chunk(out, chunk);
}

static void put_editor_data(Bytes* out, const Scene3ds& scene)
{
    size_t editor = begin_chunk(out, CHUNK_OBJECT_MESH);
    size_t version = begin_chunk(out, CHUNK_MESH_VERSION);
    put_u32(out, 3);
    end_chunk(out, version);
    for (const Material3ds& material : scene.materials) put_material(out, material);
    size_t scale = begin_chunk(out, CHUNK_MASTER_SCALE);
    put_float(out, 1.0f);
    end_chunk(out, scale);
    size_t ambient = begin_chunk(out, CHUNK_AMBIENT_COLOR);
    put_rgb_float(out, scene.ambient);
    end_chunk(out, ambient);
    // The whole scene is passed because the result depends on the nodes of the mesh.
    for (const Mesh3ds& mesh : scene.meshes) put_mesh_object(out, mesh_as_written(scene, mesh));
    for (const Light3ds& light : scene.lights) put_light_object(out, light);
    for (const Camera3ds& camera : scene.cameras) put_camera_object(out, camera);
    end_chunk(out, editor);
}

std::vector<unsigned char> write_3ds(const Scene3ds& scene)
{
    Bytes out;
    size_t main = begin_chunk(&out, CHUNK_MAIN);
    size_t version = begin_chunk(&out, CHUNK_VERSION);
    put_u32(&out, 3);
    end_chunk(&out, version);
    put_editor_data(&out, scene);
    put_keyframer(&out, scene);
    end_chunk(&out, main);
    return out;
}

bool save_3ds(const std::string& path, const Scene3ds& scene, std::string* error)
{
    // A scene that fails leaves before the write, so a file already at path stays as it was.
    if (!check_3ds(scene, error)) return false;
    if (write_file(path, write_3ds(scene))) return true;
    *error = "cannot write " + path;
    return false;
}
