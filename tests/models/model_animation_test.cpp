#include "model_fixture.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

namespace {

// "walker.mdl": 2 vertices, 50 frames; vertex 0 of frame f stands at
// height f, so the height shows the frames and the blend.
struct Playback : EmptyModelTable {
    ModelMesh target{"walker.mdl", 2, 0};

    void SetUp() override
    {
        EmptyModelTable::SetUp();
        load("walker.mdl", bare_mdl(2, 50));
    }
    float place(float t, int first, int last, float rate, bool blend_in)
    {
        return place_model_frame("walker.mdl", &target.mesh, target.vertices.data(), t, first, last, rate, false,
                                 blend_in);
    }
    float height() const { return target.at(0).position.y; }
    const Model& model() const { return models[0]; }
};

// Cycling measures time from the start time (0 after loading) and loops
// over first .. last, from last back to first as well.
TEST_F(Playback, CyclingLoopsOverTheRange)
{
    struct Case {
        float phase;     // t x rate
        float shown;     // returned: lower frame + fraction
        float height;    // the blend of the two frames
        int current;     // the nearer of the two
    } const cases[] = {
        {7.5f, 41.5f, 41.5f, 42},   // f = 7, n = 6: frames 41 and 42 half and half
        {0.0f, 40.0f, 40.0f, 40},
        {5.25f, 45.25f, 43.75f, 45}, // from 45 back to 40
        {6.75f, 40.75f, 40.75f, 41},
        {-0.5f, 45.5f, 42.5f, 40},  // before the start time: still inside the range
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(place(c.phase / 7.0f, 40, 45, 7.0f, false), c.shown) << c.phase;
        EXPECT_FLOAT_EQ(height(), c.height) << c.phase;
        EXPECT_EQ(model().current_frame, c.current) << c.phase;
        EXPECT_FLOAT_EQ(model().phase, c.phase);
    }
    EXPECT_EQ(model().range_first, 0) << "cycling does not take the range";
    EXPECT_EQ(target.mesh.vertex_count, 2);
    EXPECT_EQ(target.mesh.face_count, 0);
}

// A new range blends in from the frame shown last, over 1 / rate seconds;
// then the range is the new one and cycling goes on from the blend's start.
TEST_F(Playback, ANewRangeBlendsInOverOneFrame)
{
    place(0.6f, 10, 12, 4.0f, false);  // phase 2.4: frames 12 and 10, 12 is nearer
    ASSERT_EQ(model().current_frame, 12);

    EXPECT_FLOAT_EQ(place(1.0f, 20, 25, 4.0f, true), 12.0f);
    EXPECT_TRUE(model().started);
    EXPECT_FLOAT_EQ(model().start_time, 1.0f);
    // The same range again does not restart the blend.
    EXPECT_FLOAT_EQ(place(1.125f, 20, 25, 4.0f, true), 12.5f);
    EXPECT_FLOAT_EQ(height(), 16.0f) << "half way from frame 12 to frame 20";
    EXPECT_FLOAT_EQ(model().start_time, 1.0f);
    EXPECT_EQ(model().range_first, 0) << "the range changes only when the blend is over";
    EXPECT_EQ(model().current_frame, 12);

    EXPECT_FLOAT_EQ(place(1.25f, 20, 25, 4.0f, true), 20.0f);
    EXPECT_FALSE(model().started);
    EXPECT_EQ(model().range_first, 20);
    EXPECT_EQ(model().range_last, 25);
    EXPECT_FLOAT_EQ(place(1.5f, 20, 25, 4.0f, true), 22.0f) << "cycling counts from the blend's start";
    EXPECT_EQ(model().current_frame, 22);
}

TEST_F(Playback, AfterAResetTheBlendStartsFromFrameZero)
{
    place(2.0f, 30, 30, 5.0f, false);
    ASSERT_EQ(model().current_frame, 30);
    place(2.0f, 30, 31, 1.0f, true);
    reset_model_animations();
    const Model& m = model();
    EXPECT_EQ(m.current_frame + m.range_first + m.range_last, 0);
    EXPECT_FALSE(m.started);
    EXPECT_FLOAT_EQ(m.start_time, 0.0f);
    EXPECT_FLOAT_EQ(m.phase, 0.0f);

    EXPECT_FLOAT_EQ(place(3.0f, 5, 9, 4.0f, true), 0.0f);
    EXPECT_FLOAT_EQ(place(3.125f, 5, 9, 4.0f, true), 0.5f);
    EXPECT_FLOAT_EQ(height(), 2.5f) << "half way from frame 0 to frame 5";
}

// A call that comes long after the blend began shows the range as cycling
// would, never a pose pushed beyond two frames.
TEST_F(Playback, ALateCallEndsTheBlendInsideTheRange)
{
    place(0.0f, 3, 5, 10.0f, true);
    EXPECT_FLOAT_EQ(place(0.35f, 3, 5, 10.0f, true), 5.5f);
    EXPECT_FLOAT_EQ(height(), 4.0f) << "half way from frame 5 back to frame 3";
    EXPECT_EQ(model().range_first, 3);
}

// A reversed range can be blended towards; cycling it holds its first frame.
TEST_F(Playback, AReversedRangeHoldsItsFirstFrame)
{
    place(0.0f, 20, 20, 1.0f, false);
    EXPECT_FLOAT_EQ(place(0.0f, 30, 29, 1.0f, true), 20.0f);
    EXPECT_FLOAT_EQ(place(0.5f, 30, 29, 1.0f, true), 20.5f);
    EXPECT_FLOAT_EQ(height(), 25.0f);
    EXPECT_FLOAT_EQ(place(1.5f, 30, 29, 1.0f, true), 30.5f);
    EXPECT_FLOAT_EQ(height(), 30.0f);
    EXPECT_FLOAT_EQ(place(7.25f, 30, 29, 1.0f, false), 30.25f);
    EXPECT_FLOAT_EQ(height(), 30.0f);
}

TEST_F(Playback, UnknownModelsAndFramesAreFatal)
{
    EXPECT_EXIT(place_model_frame("ghost.mdl", &target.mesh, target.vertices.data(), 0, 0, 0, 1, false, false),
                ::testing::ExitedWithCode(1), "Error: Model ghost\\.mdl not found!");
    const int ranges[][2] = {{-1, 3}, {0, 50}, {50, 50}, {2, -1}};
    for (const auto& r : ranges)
        EXPECT_EXIT(place(0.0f, r[0], r[1], 1.0f, true), ::testing::ExitedWithCode(1),
                    "Model walker\\.mdl has frames 0 to 49; frames " + std::to_string(r[0]) + " to " +
                        std::to_string(r[1]) + " cannot be played");
}

using Template = EmptyModelTable;

// Only the mesh's own range is written; the texture coordinates and faces
// come along only when asked for.
TEST_F(Template, CopyTemplateBringsTexcoordsAndFaces)
{
    REQUIRE_GL(640, 480);
    MdlFixture mdl = numbered_mdl(4, 2);
    mdl.texcoords[3] = {0, 2, 6};
    load("guy.mdl", mdl, "guy.bmp");
    ModelMesh target("guy.mdl", 4, 2);
    for (Vertex& v : target.vertices) v.uv[0] = v.uv[1] = 9.0f, v.position = {7, 7, 7};
    target.mesh.pivot = {1, 2, 3};

    place_model_frame("GUY.MDL", &target.mesh, target.vertices.data(), 0, 1, 1, 1, false, false);
    EXPECT_EQ(target.mesh.vertex_count, 4);
    EXPECT_EQ(target.mesh.face_count, 2);
    EXPECT_FLOAT_EQ(target.mesh.pivot.x + target.mesh.pivot.y + target.mesh.pivot.z, 0.0f);
    EXPECT_FLOAT_EQ(target.at(3).position.y, 4.0f) << "frame 1, vertex 3";
    EXPECT_FLOAT_EQ(target.at(3).uv[0], 9.0f);
    EXPECT_EQ(target.faces[0].texture, -1);

    place_model_frame("guy.mdl", &target.mesh, target.vertices.data(), 0, 1, 1, 1, true, false);
    EXPECT_FLOAT_EQ(target.at(3).uv[0], 0.25f);
    EXPECT_FLOAT_EQ(target.at(3).uv[1], 0.25f);
    EXPECT_EQ(target.faces[1].v[1], 2);
    EXPECT_EQ(target.faces[1].v[2], 3);
    EXPECT_EQ(target.faces[1].texture, 0);
    EXPECT_EQ(target.faces[1].lit, 0);
    EXPECT_EQ(target.faces[2].texture, -1) << "past the model's faces";
    for (size_t outside : {size_t{0}, size_t{5}}) {
        EXPECT_FLOAT_EQ(target.vertices[outside].position.x, 7.0f);
        EXPECT_FLOAT_EQ(target.vertices[outside].uv[0], 9.0f);
    }
}

} // namespace
