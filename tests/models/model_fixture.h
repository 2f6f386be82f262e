// What the model tests share: an empty model table of three slots in a
// fresh working directory, and models written there from fixtures.
#pragma once

#include "models/model.h"
#include "platform/message_box.h"
#include "support/bmp_fixture.h"
#include "support/mdl_files.h"
#include "support/temp_dir.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct EmptyModelTable : ::testing::Test {
    TempDir dir;
    ChangeDir cd{dir.path};

    void SetUp() override
    {
        platform_console_boxes(true);
        free_textures();
        create_model_table(3);
    }
    void TearDown() override { free_model_table(); }

    // Writes the model and, when it has triangles, a 4 x 4 skin for it.
    int load(const std::string& name, const MdlFixture& mdl, const std::string& skin = "")
    {
        dir.write(name, encode_mdl_fixture(mdl));
        if (!skin.empty()) {
            BmpFixture bmp;
            bmp.width = bmp.height = 4;
            for (int i = 0; i < 16; ++i) bmp.pixels.insert(bmp.pixels.end(), {90, 90, 90});
            dir.write(skin, encode_bmp_fixture(bmp));
        }
        return load_model(name.c_str());
    }
};

// A mesh over its own vertices and faces, starting at vertex 1 so that an
// offset mistake shows.
struct ModelMesh {
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
    Mesh mesh;

    ModelMesh(const char* name, int vertex_room, int face_room)
        : vertices(static_cast<size_t>(vertex_room) + 2), faces(static_cast<size_t>(face_room) + 1)
    {
        for (Vertex& v : vertices) init_vertex(&v);
        for (Face& f : faces) init_face(&f);
        init_mesh(&mesh);
        std::snprintf(mesh.name, sizeof mesh.name, "%s", name);
        mesh.first_vertex = 1;
        mesh.faces = faces.data();
    }
    const Vertex& at(int i) const { return vertices[static_cast<size_t>(mesh.first_vertex + i)]; }
};

// A model without triangles, so it needs no skin: vertex i of frame f
// stored as (f, i, f + i).
inline MdlFixture bare_mdl(int vertices, int frames)
{
    MdlFixture m = numbered_mdl(vertices, frames);
    m.triangles.clear();
    return m;
}
