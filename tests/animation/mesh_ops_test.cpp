/*
 * Checks the operations that move, scale and rotate a mesh, centre its pivot and compute its
 * normals, all working in place on a vertex array shared by several meshes. Each test calls make
 * to lay out the vertices, then sets the pivot, normals or faces it needs, runs one operation and
 * reads the result through at. Several tests end by checking that the vertices on either side
 * still hold their starting values. Tolerance 0 is used where the expected floats come out exact.
 */
#include "animation/mesh_ops.h"

#include "named_case.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Three meshes over one vertex array; the middle one is worked on, the
// others show that nothing outside its range is touched.
struct ThreeMeshes : ::testing::Test {
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
    Mesh before, mesh, after;

    // The middle mesh gets the given positions, each neighbour two vertices.
    void make(const std::vector<vec3>& positions)
    {
        // Two vertices for each neighbour: with three positions the array holds 7, and the middle
        // mesh owns 2 to 4.
        vertices.assign(positions.size() + 4, Vertex{});
        for (Vertex& v : vertices) {
            init_vertex(&v);
            v.position = {5, 6, 7};
            v.normal = {0, 1, 0};
        }
        for (Mesh* m : {&before, &mesh, &after}) init_mesh(m);
        before.vertex_count = 2;
        mesh.first_vertex = 2;
        mesh.vertex_count = static_cast<int>(positions.size());
        after.first_vertex = mesh.first_vertex + mesh.vertex_count;
        after.vertex_count = 2;
        for (size_t i = 0; i < positions.size(); ++i) {
            vertices[i + 2].position = positions[i];
            // Differs from the normals compute_normals is expected to give, so a test also shows
            // that the old normal is replaced and not added to.
            vertices[i + 2].normal = {1, 0, 0};
        }
    }
    // The corners count from the mesh's first vertex, not from the start of the array. The face
    // pointer is set again after every push_back because the vector may have moved its buffer.
    void add_face(int a, int b, int c)
    {
        Face face;
        init_face(&face);
        face.v[0] = a;
        face.v[1] = b;
        face.v[2] = c;
        faces.push_back(face);
        mesh.faces = faces.data();
        mesh.face_count = static_cast<int>(faces.size());
    }
    Vertex& at(int i) { return vertices[static_cast<size_t>(mesh.first_vertex + i)]; }
    void expect_neighbours_untouched()
    {
        for (int i : {0, 1, after.first_vertex, after.first_vertex + 1}) {
            const Vertex& v = vertices[static_cast<size_t>(i)];
            EXPECT_EQ(v.position.x, 5);
            EXPECT_EQ(v.position.y, 6);
            EXPECT_EQ(v.position.z, 7);
            EXPECT_EQ(v.normal.x, 0);
            EXPECT_EQ(v.normal.y, 1);
        }
    }
};

TEST_F(ThreeMeshes, TranslateMovesPositionsOnly)
{
    make({{0, 0, 0}, {0, 0, 0}});
    translate_mesh(&mesh, vertices.data(), 1, 2, 3);
    for (int i = 0; i < 2; ++i) {
        expect_vec(at(i).position, {1, 2, 3}, 0);
        expect_vec(at(i).normal, {1, 0, 0}, 0);
    }
    expect_neighbours_untouched();
}

// Only the offset from the pivot is scaled: x = 2 lies 1 from the pivot at 1, so it becomes 1 + 1
// * 2 = 3. Normals take the bare factors, without the pivot and without being brought back to unit
// length: (1, 2, 3) becomes (2, 6, 12).
TEST_F(ThreeMeshes, ScaleWorksAboutThePivotAndScalesNormals)
{
    make({{2, 0, 0}, {1, 1, 1}});
    mesh.pivot = {1, 0, 0};
    at(1).normal = {1, 2, 3};
    scale_mesh(&mesh, vertices.data(), 2, 3, 4);
    expect_vec(at(0).position, {3, 0, 0}, 0);
    expect_vec(at(1).position, {1, 3, 4}, 0);
    expect_vec(at(0).normal, {2, 0, 0}, 0);
    expect_vec(at(1).normal, {2, 6, 12}, 0);
    expect_neighbours_untouched();
}

struct RotateCase : NamedCase {
    vec3 axis;
    float angle;
    vec3 pivot;
    vec3 point;
    vec3 expected;
};

class Rotate : public ThreeMeshes, public ::testing::WithParamInterface<RotateCase> {};

// A positive angle turns clockwise when seen from the tip of the axis, so a quarter about z takes
// +x to -y.
TEST_P(Rotate, TurnsByMinusTheAngle)
{
    const RotateCase& c = GetParam();
    make({c.point});
    mesh.pivot = c.pivot;
    rotate_mesh(&mesh, vertices.data(), c.axis.x, c.axis.y, c.axis.z, c.angle);
    expect_vec(at(0).position, c.expected, 1e-6f);
    expect_neighbours_untouched();
}

const float quarter = 1.5707963f;

INSTANTIATE_TEST_SUITE_P(
    Cases, Rotate,
    ::testing::Values(
        RotateCase{{"QuarterAboutZ"}, {0, 0, 1}, quarter, {0, 0, 0}, {1, 0, 0}, {0, -1, 0}},
        RotateCase{{"AxisLengthDoesNotMatter"}, {0, 0, 2}, quarter, {0, 0, 0}, {1, 0, 0}, {0, -1, 0}},
        RotateCase{{"NegativeAngleTurnsBack"}, {0, 0, 1}, -quarter, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        RotateCase{{"QuarterAboutX"}, {1, 0, 0}, quarter, {0, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        RotateCase{{"QuarterAboutY"}, {0, 1, 0}, quarter, {0, 0, 0}, {0, 0, 1}, {-1, 0, 0}},
        RotateCase{{"AboutThePivot"}, {0, 0, 1}, quarter, {1, 1, 0}, {2, 1, 5}, {1, 0, 5}},
        RotateCase{{"BelowTheThresholdNothingMoves"}, {0, 0, 1}, 0.0005f, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        RotateCase{{"NegativeBelowTheThreshold"}, {0, 0, 1}, -0.0009f, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        RotateCase{{"AtTheThresholdItTurns"}, {0, 0, 1}, 0.001f, {0, 0, 0}, {1, 0, 0},
                   {0.9999995f, -0.001f, 0}},
        RotateCase{{"ZeroAxisNothingMoves"}, {0, 0, 0}, quarter, {0, 0, 0}, {1, 2, 3}, {1, 2, 3}}),
    case_name<RotateCase>);

TEST_F(ThreeMeshes, RotateTurnsNormalsAboutTheOrigin)
{
    make({{3, 3, 3}});
    // A pivot this far off would show at once if it entered into the normal; the length of 2 is
    // kept as well.
    mesh.pivot = {10, 10, 10};
    at(0).normal = {2, 0, 0};
    rotate_mesh(&mesh, vertices.data(), 0, 0, 1, quarter);
    expect_vec(at(0).normal, {0, -2, 0}, 1e-6f);
}

TEST_F(ThreeMeshes, CenterPivotIsTheMeanOfTheMesh)
{
    // The sums are 6, 6 and 9 over three vertices. Counting the neighbours at (5, 6, 7) would
    // shift the mean.
    make({{0, 0, 0}, {2, 4, 0}, {4, 2, 9}});
    center_pivot(&mesh, vertices.data());
    expect_vec(mesh.pivot, {2, 2, 3}, 0);
}

TEST_F(ThreeMeshes, CenterPivotWithoutVerticesKeepsThePivot)
{
    // The array still holds the four neighbour vertices, but the mesh's own count is 0, so there
    // is no mean to take.
    make({});
    mesh.pivot = {1, 2, 3};
    center_pivot(&mesh, vertices.data());
    expect_vec(mesh.pivot, {1, 2, 3}, 0);
}

// Stored (0, 2, 1) is the file's counter-clockwise triangle (0, 1, 2).
TEST_F(ThreeMeshes, NormalsOfTheStoredFaceOrderPointOut)
{
    make({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    add_face(0, 2, 1);
    compute_normals(&mesh, vertices.data());
    for (int i = 0; i < 3; ++i) expect_vec(at(i).normal, {0, 0, 1}, 0);
    expect_neighbours_untouched();
}

// Two faces sharing an edge: the shared vertices sum both, weighted by area.
TEST_F(ThreeMeshes, NormalsSumTwiceTheFaceAreas)
{
    // A face adds a normal as long as twice its area: 4 along z for the first, 6 along x for the
    // second. Vertices 0 and 2 belong to both and get (6, 0, 4); the sum is not normalised.
    make({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 3}});
    add_face(0, 2, 1); // in z = 0, area 2
    add_face(0, 3, 2); // in x = 0, area 3, facing +x
    compute_normals(&mesh, vertices.data());
    expect_vec(at(0).normal, {6, 0, 4}, 0);
    expect_vec(at(2).normal, {6, 0, 4}, 0);
    expect_vec(at(1).normal, {0, 0, 4}, 0);
    expect_vec(at(3).normal, {6, 0, 0}, 0);
}

TEST_F(ThreeMeshes, NormalsOfVerticesWithoutFacesAreZero)
{
    // Vertex 3 starts with the normal (1, 0, 0) from make, so zero shows that normals are cleared
    // even where no face adds to them.
    make({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {7, 7, 7}});
    add_face(0, 2, 1);
    compute_normals(&mesh, vertices.data());
    expect_vec(at(3).normal, {0, 0, 0}, 0);
}

using ThreeMeshesDeathTest = ThreeMeshes;

TEST_F(ThreeMeshesDeathTest, AFaceReachingOutsideItsMeshIsFatal)
{
    make({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    std::snprintf(mesh.name, sizeof mesh.name, "Box");
    // Vertex 3 is one past the mesh's last but still inside the array, where it is the next mesh's
    // first vertex. Only a check against the mesh's own count can catch it.
    add_face(0, 3, 1);
    EXPECT_EXIT(compute_normals(&mesh, vertices.data()), ::testing::ExitedWithCode(1),
                "Face 0 of mesh Box uses vertex 3 of 3!");
}

} // namespace
