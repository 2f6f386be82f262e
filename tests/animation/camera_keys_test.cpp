/*
 * Checks how a camera's position, direction, fov and roll follow from its keys at a time in
 * seconds. CameraScene builds a one-camera scene from key frames and x values, and evaluate_camera
 * writes its result into that camera, where the tests read it. One table covers keys that share a
 * frame and so cut the path into shots, another the locks that leave a field as it was. The last
 * two tests cover a scene without fps and a time before the first key.
 */
#include "animation/spline.h"

#include "named_case.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A scene whose camera keys differ in position x (and nothing else that
// the test looks at); the camera starts on values no key holds.
struct CameraScene {
    std::vector<CameraKey> keys;
    Camera camera;
    Scene scene;

    // The scene points at this object's own camera and key buffer, so a copy would still point
    // into the original. xs must be at least as long as frames, as both are read by the same
    // index.
    CameraScene(const std::vector<float>& frames, const std::vector<float>& xs, float fps)
    {
        for (size_t i = 0; i < frames.size(); ++i) {
            CameraKey key;
            init_camera_key(&key);
            key.frame = frames[i];
            key.position = {xs[i], 2, 3};
            key.target = {xs[i] + 3, 6, 8};
            key.fov = 45;
            key.roll = 0.5f;
            keys.push_back(key);
        }
        init_camera(&camera);
        camera.position = {-1, -1, -1};
        camera.direction = {-1, -1, -1};
        camera.roll = 9;
        init_scene(&scene);
        scene.camera = &camera;
        // Taken after the last push_back, since growing the vector may move its buffer.
        scene.camera_keys = keys.data();
        scene.camera_key_count = static_cast<int>(keys.size());
        scene.fps = fps;
    }
    float x_at(float t)
    {
        evaluate_camera(&camera, &scene, t);
        return camera.position.x;
    }
};

struct CutCase : NamedCase {
    std::vector<float> frames;
    std::vector<float> xs;
    float t;
    float expected_x;
};

class CameraCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(CameraCut, TheSplineStaysInsideOneShot)
{
    const CutCase& c = GetParam();
    CameraScene s(c.frames, c.xs, 10);
    EXPECT_NEAR(s.x_at(c.t), c.expected_x, 1e-4f);
}

// Two keys per shot are straight lines, so a spline across the cut would
// either stop the program or leave the line.
const std::vector<float> two_shots = {0, 100, 100, 150};
const std::vector<float> two_shots_x = {0, 10, 100, 250};

// A time equal to the cut belongs to the later shot. At 10 fps, 12.5 s is frame 125, halfway from
// 100 to 250, so x is 175. Where three keys share frame 100, the last of them gives the value at
// the cut.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraCut,
    ::testing::Values(
        CutCase{{"FirstShotStart"}, two_shots, two_shots_x, 0.0f, 0.0f},
        CutCase{{"FirstShotJustBeforeTheCut"}, two_shots, two_shots_x, 9.9f, 9.9f},
        CutCase{{"AtTheCutTheLaterShot"}, two_shots, two_shots_x, 10.0f, 100.0f},
        CutCase{{"SecondShot"}, two_shots, two_shots_x, 12.5f, 175.0f},
        CutCase{{"AfterTheLastKey"}, two_shots, two_shots_x, 20.0f, 250.0f},
        CutCase{{"OneKeyShotBetweenTwoCuts"}, {0, 100, 100, 100, 150}, {0, 10, 50, 100, 250},
                10.0f, 100.0f},
        CutCase{{"CutOnTheLastKeyHoldsIt"}, {0, 100, 100}, {0, 10, 100}, 50.0f, 100.0f}),
    case_name<CutCase>);

struct LockCase : NamedCase {
    flag locks;
    vec3 position;
    vec3 direction;
    float fov;
    float roll;
};

class CameraLocks : public ::testing::TestWithParam<LockCase> {};

// Keys: position (1, 2, 3), target (4, 6, 8), fov 45, roll 0.5.
TEST_P(CameraLocks, KeepTheirFieldsFromTheKeys)
{
    const LockCase& c = GetParam();
    CameraScene s({0, 10}, {1, 1}, 10);
    s.camera.locks = c.locks;
    evaluate_camera(&s.camera, &s.scene, 0.5f);
    EXPECT_FLOAT_EQ(s.camera.position.x, c.position.x);
    EXPECT_FLOAT_EQ(s.camera.position.y, c.position.y);
    EXPECT_FLOAT_EQ(s.camera.position.z, c.position.z);
    EXPECT_FLOAT_EQ(s.camera.direction.x, c.direction.x);
    EXPECT_FLOAT_EQ(s.camera.direction.y, c.direction.y);
    EXPECT_FLOAT_EQ(s.camera.direction.z, c.direction.z);
    EXPECT_FLOAT_EQ(s.camera.fov, c.fov);
    EXPECT_FLOAT_EQ(s.camera.roll, c.roll);
}

// Direction is target minus position with y and z negated: (4, 6, 8) less (1, 2, 3) gives (3, -4,
// -5). With the position locked it is taken from the camera's own (-1, -1, -1), which gives (5,
// -7, -9). The fov of 90 is what init_camera leaves, since CameraScene sets none.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraLocks,
    ::testing::Values(
        LockCase{{"None"}, 0, {1, 2, 3}, {3, -4, -5}, 45, 0.5f},
        LockCase{{"PositionStillTurnsToTheTarget"}, CAMERA_LOCK_POSITION, {-1, -1, -1},
                 {5, -7, -9}, 45, 0.5f},
        LockCase{{"Direction"}, CAMERA_LOCK_DIRECTION, {1, 2, 3}, {-1, -1, -1}, 45, 0.5f},
        LockCase{{"Fov"}, CAMERA_LOCK_FOV, {1, 2, 3}, {3, -4, -5}, 90, 0.5f},
        LockCase{{"Roll"}, CAMERA_LOCK_ROLL, {1, 2, 3}, {3, -4, -5}, 45, 9},
        LockCase{{"All"}, 15, {-1, -1, -1}, {-1, -1, -1}, 90, 9}),
    case_name<LockCase>);

TEST(EvaluateCamera, WithoutFpsTheCameraHoldsItsFirstKey)
{
    CameraScene s({0, 100}, {7, 10}, 0);
    EXPECT_EQ(s.x_at(3.0f), 7.0f);
    // The direction comes from the first key too: target x 10 less position x 7.
    EXPECT_EQ(s.camera.direction.x, 3.0f);
}

TEST(EvaluateCameraDeathTest, TimeBeforeTheFirstKeyIsFatal)
{
    CameraScene s({0, 100}, {0, 10}, 10);
    EXPECT_EXIT(s.x_at(-0.5f), ::testing::ExitedWithCode(1),
                "Critical error: t<x\\[0\\] in calc_spline!");
}

} // namespace
