/*
 * Checks the camera's arithmetic against numbers worked out by hand, from the projection matrix
 * through the move of scene points into view units to the camera a scene is rendered with. View
 * units are scene units divided by zmax, looking along minus z, so the far plane stands near depth
 * -1 and build_projection needs no zmax. The set-up tests share KeyedScene, whose key and stored
 * camera differ on purpose, so the values that come out tell which of the two was used.
 */
#include "render/camera_view.h"

#include "../animation/named_case.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// An absolute tolerance, which suits view units because the expected coordinates here are no
// larger than 2.
const float TOLERANCE = 1e-6f;

// Shows a change in the last bit of a float, which a tolerant comparison would let through.
uint32_t bits(float f) { return std::bit_cast<uint32_t>(f); }

TEST(Projection, ElementsAndTheirExactBitPatterns)
{
    const struct {
        float fov;
        int width, height;
        // m5 is 1 / tan(fov / 2) and m0 is m5 * height / width: at 60 degrees 1 / tan(30) =
        // 1.7320508, and 800x600 brings in the factor 0.75.
        float m0, m5;
    } cases[] = {
        {90.0f, 640, 480, 0.75f, 1.0f},
        {90.0f, 128, 128, 1.0f, 1.0f},
        {60.0f, 800, 600, 1.7320508f * 0.75f, 1.7320508f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "fov " << c.fov << " " << c.width << "x" << c.height);
        float m[16];
        // Filled with a value that belongs nowhere in the result, so an element build_projection
        // leaves unwritten fails the zero checks.
        std::fill(m, m + 16, 7.0f);
        build_projection(m, c.fov, c.width, c.height);
        EXPECT_FLOAT_EQ(m[0], c.m0);
        EXPECT_FLOAT_EQ(m[5], c.m5);
        // The fraction bits 0x400 are 1024 steps of 2^-23, that is 2^-13 = 0.0001220703125 beyond
        // 1, the same number as on the next line.
        EXPECT_EQ(bits(m[10]), 0xBF800400u);
        EXPECT_EQ(m[10], -1.0001220703125f);
        EXPECT_EQ(m[11], -1.0f);
        EXPECT_EQ(bits(m[14]), 0xB900049Au);
        for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15}) EXPECT_EQ(m[i], 0.0f) << "element " << i;
    }
}

// Depth in device units of a point straight ahead at view depth z.
double device_depth(const float m[16], double z) { return (m[10] * z + m[14]) / (m[11] * z); }

TEST(Projection, NearPlaneJustBeforeTheEyeAndFarPlaneAtOneViewUnit)
{
    float m[16];
    build_projection(m, 90.0f, 640, 480);
    EXPECT_NEAR(device_depth(m, -6.104e-05), -1.0, 1e-3);
    EXPECT_NEAR(device_depth(m, -1.00014), 1.0, 1e-5);
    // The depth here is about 1 - 1.7e-8, closer to 1 than a float can tell, so device_depth has
    // to work in double.
    EXPECT_LT(device_depth(m, -1.0), 1.0) << "zmax itself is inside";
    EXPECT_FLOAT_EQ(projection_scale(90.0f), 1.0f);
}

TEST(Drawability, ZmaxBeyondTheNearPlaneAndADirectionNotStraightUpOrDown)
{
    // The limit itself, 6.104e-05, is refused and 6.2e-05 passes. NAN must be refused as well, so
    // the test on zmax has to fail when a comparison is false. A direction needs some x or z: 1e-6
    // beside a y of 5 is enough, and the zero vector has none.
    const struct {
        float zmax;
        vec3 direction;
        bool drawable;
    } cases[] = {
        {1000.0f, {0, 0, 1}, true},          {6.104e-05f, {0, 0, 1}, false},
        {6.2e-05f, {0, 0, 1}, true},         {0.0f, {1, 0, 0}, false},
        {-5.0f, {1, 0, 0}, false},           {NAN, {1, 0, 0}, false},
        {1000.0f, {0, 5, 0}, false},         {1000.0f, {0, -5, 0}, false},
        {1000.0f, {0, 0, 0}, false},         {1000.0f, {1e-6f, 5, 0}, true},
    };
    for (const auto& c : cases) {
        Camera camera;
        init_camera(&camera);
        camera.zmax = c.zmax;
        camera.direction = c.direction;
        EXPECT_EQ(camera_drawable(&camera), c.drawable)
            << "zmax " << c.zmax << " direction " << c.direction.x << " " << c.direction.y << " " << c.direction.z;
    }
}

struct ViewCase : NamedCase {
    vec3 direction;
    // In radians; the one case that rolls makes a quarter turn.
    float roll;
    int width, height;
    vec3 point;     // scene space
    vec3 expected;  // view units
};

// The camera sits at (1, 2, 3); its z enters the translation with the
// opposite sign, so the translated origin is at scene (1, 2, -3).
const ViewCase view_cases[] = {
    {{"looking_along_plus_z"}, {0, 0, 1}, 0.0f, 640, 480, {1, 2, 2}, {0, 0, -0.5f}},
    {{"looking_along_minus_z"}, {0, 0, -1}, 0.0f, 640, 480, {1, 2, -8}, {0, 0, -0.5f}},
    {{"looking_along_plus_x"}, {1, 0, 0}, 0.0f, 640, 480, {6, 2, -3}, {0, 0, -0.5f}},
    {{"looking_along_minus_x"}, {-1, 0, 0}, 0.0f, 640, 480, {-4, 2, -3}, {0, 0, -0.5f}},
    {{"scene_minus_x_is_right_looking_along_plus_z"}, {0, 0, 1}, 0.0f, 640, 480, {0, 2, 2}, {0.1f, 0, -0.5f}},
    {{"y_carries_four_thirds_off_square"}, {0, 0, 1}, 0.0f, 640, 480, {1, 5, 2}, {0, 0.4f, -0.5f}},
    {{"y_plain_on_a_square_viewport"}, {0, 0, 1}, 0.0f, 128, 128, {1, 5, 2}, {0, 0.3f, -0.5f}},
    {{"roll_turns_up_into_minus_x"}, {0, 0, 1}, 1.5707963f, 128, 128, {1, 5, 2}, {-0.3f, 0, -0.5f}},
    // Pitch b = 2 atan(dy / |direction|): for (0, 1, 1), sin b = 2 sqrt(2) / 3, cos b = 1 / 3.
    {{"pitch_is_twice_the_arc_tangent"}, {0, 1, 1}, 0.0f, 128, 128, {1, 2, 2}, {0, 0.4714045f, -0.1666667f}},
};

// Empty because each test builds its own camera; it exists to carry the parameter.
struct CameraView : testing::TestWithParam<ViewCase> {};

TEST_P(CameraView, MovesScenePointsIntoViewUnits)
{
    const ViewCase& c = GetParam();
    Camera camera;
    init_camera(&camera);
    camera.position = {1, 2, 3};
    camera.direction = c.direction;
    camera.roll = c.roll;
    // With zmax 10, a point 5 ahead of the translated origin lands at z = -0.5. A point 3 above it
    // lands at y = 0.3, or 0.3 * 4 / 3 = 0.4 when the viewport is not square.
    camera.zmax = 10.0f;
    const ViewTransform view = camera_view(&camera, c.width, c.height);
    const vec3 p = view_point(&view, c.point);
    EXPECT_NEAR(p.x, c.expected.x, TOLERANCE);
    EXPECT_NEAR(p.y, c.expected.y, TOLERANCE);
    EXPECT_NEAR(p.z, c.expected.z, TOLERANCE);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraView, testing::ValuesIn(view_cases), case_name<ViewCase>);

TEST(ScaleOnlyView, DividesByZmaxWithTheAspectFactorAndScalesGlows)
{
    Camera camera;
    init_camera(&camera);
    camera.position = {100, 100, 100};  // not used by this view
    camera.zmax = 2.0f;
    const struct {
        int width, height;
        // 3 / zmax = 1.5, times 4 / 3 off square gives 2.
        float y;
    } cases[] = {{640, 480, 2.0f}, {128, 128, 1.5f}};
    for (const auto& c : cases) {
        // Made anew for each size, because apply_view changes the vertex and the light in place
        // and a second pass would divide them again.
        Vertex vertex;
        init_vertex(&vertex);
        vertex.position = {2, 3, 4};
        vertex.normal = {0, 0, 7};
        Light light;
        init_light(&light);
        light.position = {2, 3, 4};
        light.glow_size = 5.0f;
        const ViewTransform view = scale_only_view(&camera, c.width, c.height);
        apply_view(&view, &vertex, 1, &light, 1);
        // x and z change sign as well as being divided: 2 becomes -1 and 4 becomes -2.
        for (vec3 p : {vertex.position, light.position}) {
            EXPECT_NEAR(p.x, -1.0f, TOLERANCE);
            EXPECT_NEAR(p.y, c.y, TOLERANCE);
            EXPECT_NEAR(p.z, -2.0f, TOLERANCE);
        }
        EXPECT_EQ(light.glow_size, 2.5f) << "no aspect factor on glows";
        EXPECT_EQ(vertex.normal.z, 7.0f) << "normals stay";
    }
}

TEST(ShakeOffset, EveryRandomValueGivesAStepOfTwoHundredthsInRange)
{
    // The step is a fiftieth of the shake, here 0.01, and the random value counts modulo 100:
    // 32767 leaves 67, so -0.5 + 0.67 = 0.17. The top value 99 stays one step short of +0.5.
    const float shake = 0.5f;
    EXPECT_FLOAT_EQ(shake_offset(0, shake), -0.5f);
    EXPECT_FLOAT_EQ(shake_offset(50, shake), 0.0f);
    EXPECT_FLOAT_EQ(shake_offset(99, shake), 0.49f);
    EXPECT_FLOAT_EQ(shake_offset(32767, shake), 0.17f);
    for (int r = 0; r <= 32767; ++r) {
        const float offset = shake_offset(r, shake);
        ASSERT_GE(offset, -0.5f) << r;
        ASSERT_LE(offset, 0.49f + 1e-6f) << r;
        // Counts the steps up from the lowest offset; a whole number means the offset lies on the
        // grid. ASSERT stops at the first bad value instead of reporting thousands.
        const float steps = (offset + 0.5f) / 0.01f;
        ASSERT_NEAR(steps, std::round(steps), 1e-3f) << r;
    }
}

// One camera key at (1, 2, 3) aimed at (1, 2, 13).
struct KeyedScene {
    CameraKey key;
    Camera camera;
    Scene scene;

    KeyedScene()
    {
        init_camera_key(&key);
        key.position = {1, 2, 3};
        key.target = {1, 2, 13};
        key.fov = 60.0f;
        init_camera(&camera);
        // Unlike the direction the key gives, so a test can tell whether the key was applied.
        camera.direction = {5, 0, 0};
        init_scene(&scene);
        // The scene points at this object's own members, so a copied KeyedScene would still refer
        // to the original's camera and key.
        scene.camera = &camera;
        scene.camera_keys = &key;
        scene.camera_key_count = 1;
        scene.fps = 30.0f;
    }
};

TEST(CameraSetUp, KeysDriveTheSceneCameraWhenItDoesNotShake)
{
    KeyedScene s;
    Camera copy;
    Camera* used = set_up_camera(&s.scene, 0.0f, &copy);
    EXPECT_EQ(used, &s.camera);
    EXPECT_EQ(s.camera.position.x, 1.0f);
    // Target minus position with z turned round: 13 - 3 = 10 becomes -10.
    EXPECT_EQ(s.camera.direction.z, -10.0f);
    EXPECT_EQ(s.camera.fov, 60.0f);
}

TEST(CameraSetUp, LocksOrNoKeysKeepTheStoredCamera)
{
    for (int variant = 0; variant < 2; ++variant) {
        KeyedScene s;
        if (variant == 0) s.camera.locks = 15;
        else s.scene.camera_key_count = 0;
        Camera copy;
        set_up_camera(&s.scene, 0.0f, &copy);
        // 0 and 90 are what init_camera left and 5 is KeyedScene's own direction; the key would
        // have given 1, 0 and 60.
        EXPECT_EQ(s.camera.position.x, 0.0f) << variant;
        EXPECT_EQ(s.camera.direction.x, 5.0f) << variant;
        EXPECT_EQ(s.camera.fov, 90.0f) << variant;
    }
}

TEST(CameraSetUp, AShakingSceneMovesOnlyAPrivateCopy)
{
    KeyedScene s;
    s.scene.shake = 0.5f;
    const Camera stored = s.camera;
    // The offsets are random, and a single draw could be zero or happen to fall in range, so the
    // set-up is repeated on the same scene.
    for (int render = 0; render < 20; ++render) {
        Camera copy;
        const Camera* used = set_up_camera(&s.scene, 0.0f, &copy);
        ASSERT_EQ(used, &copy);
        EXPECT_EQ(s.camera.position.x, stored.position.x) << "the scene's camera is untouched";
        EXPECT_EQ(s.camera.position.y, stored.position.y);
        EXPECT_EQ(s.camera.position.z, stored.position.z);
        EXPECT_EQ(s.camera.direction.x, stored.direction.x);
        EXPECT_EQ(s.camera.fov, stored.fov);
        EXPECT_EQ(used->direction.z, -10.0f) << "the keys still drive the copy";
        // Measured from the key's position (1, 2, 3), not the stored camera's. The subtraction
        // rounds, hence the small slack in the limits.
        const float offsets[3] = {used->position.x - 1.0f, used->position.y - 2.0f, used->position.z - 3.0f};
        for (float offset : offsets) {
            EXPECT_GE(offset, -0.5f - 1e-6f);
            EXPECT_LE(offset, 0.49f + 1e-6f);
        }
    }
}

}  // namespace
