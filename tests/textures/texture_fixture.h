// What the texture tests share: an empty table in a fresh working
// directory, and the images OpenGL holds for texture ids.
#pragma once

#include "platform/message_box.h"
#include "support/temp_dir.h"
#include "textures/texture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

struct EmptyTextureTable : ::testing::Test {
    TempDir dir;
    ChangeDir cd{dir.path};

    void SetUp() override
    {
        platform_console_boxes(true);
        free_textures();
    }
};

// The level-0 image of the texture object named id: texels x RGBA.
inline std::vector<unsigned char> texture_image(int id, int texels)
{
    std::vector<unsigned char> rgba(static_cast<size_t>(texels) * 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}
