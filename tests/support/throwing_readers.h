// A test of the readers with a fatal-error handler that throws the message,
// as a fuzzer or a tool uses them: a fresh working folder, empty texture
// and model tables, no OpenGL.
#pragma once

#include "models/model.h"
#include "scene/scene_loader.h"
#include "shell/log.h"
#include "support/temp_dir.h"
#include "support/throw_text.h"
#include "textures/texture.h"

#include <gtest/gtest.h>

struct ThrowingReaders : ::testing::Test {
    TempDir dir;
    ChangeDir cd{dir.path};

    void SetUp() override
    {
        set_fatal_error_handler(throw_text);
        textures_without_gl = true;
        free_textures();
        create_model_table(2);
    }
    void TearDown() override
    {
        free_model_table();
        free_textures();
        textures_without_gl = false;
        scene_maps_by_name_only = false;
        set_fatal_error_handler(nullptr);
    }
};
