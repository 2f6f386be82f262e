// Small scenes built in code for the renderer's tests: one mesh of quads
// placed directly in device coordinates, seen by a camera at the origin
// that looks along +z with zmax 1 and fov 90, drawn with the scale-only view
// on a 640 x 480 viewport, where view (x, y, z) shows at device
// (0.75 x / -z, y / -z).
#pragma once

#include "draw/draw.h"
#include "render/camera_view.h"
#include "scene/scene.h"

#include <GL/gl.h>

#include <vector>

struct TestScene {
    std::vector<Vertex> vertices;
    std::vector<Face> faces;
    std::vector<Light> lights;
    std::vector<int> light_list;
    Mesh mesh;
    Camera camera;
    Scene scene;

    TestScene()
    {
        init_mesh(&mesh);
        init_camera(&camera);
        camera.zmax = 1.0f;
        camera.direction = {0.0f, 0.0f, 1.0f};
        init_scene(&scene);
    }
    // The scene with its arrays in place; call again after adding anything.
    Scene* finish()
    {
        mesh.faces = faces.data();
        mesh.face_count = static_cast<int>(faces.size());
        mesh.vertex_count = static_cast<int>(vertices.size());
        scene.meshes = &mesh;
        scene.mesh_count = faces.empty() ? 0 : 1;
        scene.vertices = vertices.data();
        scene.vertex_count = static_cast<int>(vertices.size());
        scene.lights = lights.data();
        scene.light_count = static_cast<int>(lights.size());
        scene.light_list = light_list.empty() ? nullptr : light_list.data();
        scene.camera = &camera;
        return &scene;
    }
};

// A face as a template: flags, alpha, colour, textures, lit and so on.
inline Face plain_face()
{
    Face face;
    init_face(&face);
    face.lit = 0;
    return face;
}

// The scene-space point that the scale-only view shows at device (x, y) at
// view depth z (negative).
inline vec3 device_point(float x, float y, float z)
{
    return {x * z / 0.75f, -y * z * 0.75f, -z};
}

// The depth buffer value of a face at view depth z (negative).
inline float depth_of(float z)
{
    float m[16];
    build_projection(m, 90.0f, 640, 480);
    return ((m[10] * z + m[14]) / -z + 1.0f) / 2.0f;
}

// A triangle from three device points at depth z; clockwise on the screen
// faces the camera. Every corner gets the lighting value light.
inline void add_triangle(TestScene* s, const float corners[3][2], float z, const Face& look,
                         const float light[3] = nullptr)
{
    Face face = look;
    for (int i = 0; i < 3; ++i) {
        Vertex v;
        init_vertex(&v);
        v.position = device_point(corners[i][0], corners[i][1], z);
        v.uv[0] = v.uv2[0] = (corners[i][0] + 1.0f) / 2.0f;
        v.uv[1] = v.uv2[1] = (corners[i][1] + 1.0f) / 2.0f;
        if (light)
            for (int c = 0; c < 3; ++c) v.light[c] = light[c];
        face.v[i] = static_cast<int>(s->vertices.size());
        s->vertices.push_back(v);
    }
    s->faces.push_back(face);
}

// Two triangles over the device rectangle (x0, y0)-(x1, y1) at depth z,
// facing the camera; their shared edge runs from (x0, y0) to (x1, y1).
inline void add_quad(TestScene* s, float x0, float y0, float x1, float y1, float z, const Face& look,
                     const float light[3] = nullptr)
{
    const float first[3][2] = {{x0, y0}, {x0, y1}, {x1, y1}};
    const float second[3][2] = {{x0, y0}, {x1, y1}, {x1, y0}};
    add_triangle(s, first, z, look, light);
    add_triangle(s, second, z, look, light);
}

// A texture of 2 x 2 texels under the given name: rgb holds the lower left,
// lower right, upper left and upper right texels, opaque, without filtering.
inline void make_test_texture(int name, const unsigned char rgb[4][3])
{
    unsigned char texels[16];
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 3; ++c) texels[i * 4 + c] = rgb[i][c];
        texels[i * 4 + 3] = 255;
    }
    draw_upload_texture(name, 2, 2, texels, DRAW_CLAMP);
    draw_texture_filters(name, DRAW_NEAREST, DRAW_NEAREST);
}
