// The MDL loader from memory, with its skin served by an archive in memory:
// a model is refused, or its faces use only its vertices and every frame
// range plays into a mesh whose arrays are exactly as large as the model.
#include "fuzz_support.h"

#include "archive/archive.h"
#include "models/model.h"

#include <vector>

namespace {

void put_le(std::vector<uint8_t>* out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out->push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The archive with one entry, "fuzz.bmp": a 2 x 2 grey 24-bit BMP.
std::vector<uint8_t> skin_archive()
{
    std::vector<uint8_t> bmp = {'B', 'M'};
    put_le(&bmp, 54 + 16, 4);
    put_le(&bmp, 0, 4);
    put_le(&bmp, 54, 4);
    for (uint32_t v : {40u, 2u, 2u}) put_le(&bmp, v, 4);
    put_le(&bmp, 1, 2);
    put_le(&bmp, 24, 2);
    for (int i = 0; i < 6; ++i) put_le(&bmp, 0, 4);
    bmp.insert(bmp.end(), 16, 128);

    std::vector<uint8_t> archive;
    put_le(&archive, 1, 2);
    const char name[32] = "fuzz.bmp";
    archive.insert(archive.end(), name, name + sizeof name);
    put_le(&archive, 2 + 40, 4);
    put_le(&archive, static_cast<uint32_t>(bmp.size()), 4);
    archive.insert(archive.end(), bmp.begin(), bmp.end());
    return archive;
}

void check_model(const Model& model)
{
    const ModelFileHeader& h = model.header;
    for (int t = 0; t < h.num_tris; ++t)
        for (int corner : model.faces[t].v)
            if (corner < 0 || corner >= h.num_verts)
                invariant_broken("triangle %d uses vertex %d of %d", t, corner, h.num_verts);
}

// First frame, a middle range and the last frame, each at a few times.
void play(const Model& model)
{
    const ModelFileHeader& h = model.header;
    std::vector<Vertex> vertices(static_cast<size_t>(h.num_verts));
    std::vector<Face> faces(static_cast<size_t>(h.num_tris));
    Mesh mesh;
    init_mesh(&mesh);
    mesh.faces = faces.data();
    const int last = h.num_frames - 1;
    const int ranges[][2] = {{0, 0}, {last / 3, last}, {last, last}};
    for (const auto& range : ranges)
        for (float t : {0.0f, 0.26f, 7.5f})
            place_model_frame(model.name, &mesh, vertices.data(), t, range[0], range[1], 10.0f, true, true);
    if (mesh.vertex_count != h.num_verts || mesh.face_count != h.num_tris)
        invariant_broken("the mesh has %d vertices and %d faces", mesh.vertex_count, mesh.face_count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    start_fuzzing();
    static const std::vector<uint8_t> archive = skin_archive();
    data_mount_bytes(archive.data(), archive.size(), "Data");
    create_model_table(1);
    if (accepted([&] { load_model_bytes("fuzz.mdl", data, size); })) {
        check_model(models[0]);
        accepted([&] { play(models[0]); });
    }
    free_model_table();
    data_unmount();
    end_input();
    return 0;
}
