/*
 * Checks the texture table against a live OpenGL context: a file looked up by name gets an id that
 * later lookups return again, while a direct load takes a fresh id. Pixels and wrap modes are read
 * back from OpenGL by that id, so table and driver must agree. The limits on name length and table
 * size are tested by the process exit they cause.
 */
#include "support/bmp_fixture.h"
#include "support/gl_context.h"
#include "textures/texture_fixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 4 x 2 picture in one colour.
std::vector<unsigned char> plain_bmp(unsigned char r, unsigned char g, unsigned char b)
{
    BmpFixture bmp;
    bmp.width = 4, bmp.height = 2;
    // Eight pixels fill 4 x 2; with a single colour, row order cannot affect the comparison.
    for (int i = 0; i < 8; ++i) bmp.pixels.insert(bmp.pixels.end(), {r, g, b});
    return encode_bmp_fixture(bmp);
}

GLint gl_wrap_of(int id)
{
    GLint wrap = 0;
    // The query reads whichever texture is bound, so the id must be bound first.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(id));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    return wrap;
}

// The read-back expected of plain_bmp: the same 8 texels, with alpha 255 added.
std::vector<unsigned char> solid(unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> rgba;
    for (int i = 0; i < 8; ++i) rgba.insert(rgba.end(), {r, g, b, 255});
    return rgba;
}

using TextureTable = EmptyTextureTable;

TEST_F(TextureTable, FindTextureReusesNamesIgnoringCase)
{
    REQUIRE_GL(640, 480);
    dir.write("mirror.bmp", plain_bmp(200, 10, 20));
    dir.write("other.bmp", plain_bmp(30, 40, 250));

    EXPECT_EQ(find_texture("mirror.bmp", true), 0);
    EXPECT_EQ(find_texture("Mirror.BMP", false), 0);
    EXPECT_EQ(texture_count, 1);
    // load_texture always loads and enters no name, so find_texture loads again.
    EXPECT_EQ(load_texture("OTHER.bmp", false), 1);
    EXPECT_EQ(find_texture("other.bmp", false), 2);
    EXPECT_EQ(find_texture("mirror.bmp", false), 0);
    EXPECT_EQ(texture_count, 3);

    // Ids are OpenGL texture names (0 is the default object, which glIsTexture denies).
    EXPECT_TRUE(glIsTexture(1));
    EXPECT_TRUE(glIsTexture(2));
    EXPECT_EQ(texture_image(0, 8), solid(200, 10, 20));
    EXPECT_EQ(texture_image(1, 8), solid(30, 40, 250));
    EXPECT_EQ(texture_image(2, 8), solid(30, 40, 250));
    // The wrap mode is the one of the first load.
    EXPECT_EQ(gl_wrap_of(0), GL_REPEAT);
    EXPECT_EQ(gl_wrap_of(1), GL_CLAMP);
    EXPECT_EQ(textures[1].id, 1);
    EXPECT_EQ(textures[1].width, 4);
    EXPECT_EQ(textures[1].height, 2);
}

TEST_F(TextureTable, LimitsAreFatal)
{
    std::string name(32, 'a');
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test.
    EXPECT_EXIT(find_texture(name.c_str(), false), ::testing::ExitedWithCode(1),
                "Error: Texture name a+ is longer than 31 characters");
    texture_count = MAX_TEXTURES - 1;
    // Id 999 is the last that fits; taking it fills the table, so the next request is refused as
    // number 1001.
    EXPECT_EQ(next_texture_id("last.bmp"), MAX_TEXTURES - 1);
    EXPECT_EXIT(next_texture_id("extra.bmp"), ::testing::ExitedWithCode(1),
                "Error: Too many textures: extra\\.bmp would be number 1001, at most 1000 fit");
}

}  // namespace
