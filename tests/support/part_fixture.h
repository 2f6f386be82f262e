// A demo part on a small scene of the test's own: a fresh folder to work
// in, an OpenGL context, fatal errors on the console instead of a box, a
// fixed frame time, and the three figures' small stand-ins on disk (a part
// loads the one it needs). The test writes the scene and calls the part's
// set-up, then sets scene.
#pragma once

#include "models/model.h"
#include "platform/message_box.h"
#include "scene/scene.h"
#include "shell/frame.h"
#include "support/bmp_fixture.h"
#include "support/gl_context.h"
#include "support/preload_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

struct PartFixture : testing::Test {
    TempDir dir;
    ChangeDir cd{dir.path};
    Scene* scene = nullptr;

    void SetUp() override
    {
        REQUIRE_GL(640, 480);
        platform_console_boxes(true);
        frame_time = 0.1f;
        create_model_table(3);
        write_preload_models(dir);
    }
    void TearDown() override { free_model_table(); }

    // A 4 x 4 picture of one colour.
    void write_picture(const char* name, unsigned char r, unsigned char g, unsigned char b) const
    {
        BmpFixture picture;
        picture.width = picture.height = 4;
        for (int i = 0; i < 16; ++i) picture.pixels.insert(picture.pixels.end(), {r, g, b});
        dir.write(name, encode_bmp_fixture(picture));
    }
    const Mesh& mesh(const char* name) const { return scene->meshes[find_mesh(scene, name)]; }
    Vertex& vertex(const char* name, int i) const { return scene->vertices[mesh(name).first_vertex + i]; }
};
