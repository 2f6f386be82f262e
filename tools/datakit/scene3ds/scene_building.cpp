/*
 * Fills scene records with ready values, so that an author needs one call per object. Adding a
 * mesh or a camera also appends a node whose tracks start with a key at frame 0, and the caller
 * extends those tracks through the returned reference. Nothing is validated here; check_3ds does
 * that when the scene is saved.
 */
#include "datakit/scene3ds/scene3ds.h"

Material3ds material(const std::string& name, float r, float g, float b, const std::string& map)
{
    Material3ds result;
    result.name = name;
    result.diffuse[0] = r;
    result.diffuse[1] = g;
    result.diffuse[2] = b;
    result.map = map;
    return result;
}

static ObjectNode3ds& add_node(Scene3ds* scene, const std::string& name, vec3 position)
{
    ObjectNode3ds node;
    node.name = name;
    node.positions.push_back(vector_key(0, position));
    node.rotations.push_back(rotation_key(0, {0, 0, 1}, 0.0f));
    // The ones must be given: a VectorKey left at its default holds 0 on each axis.
    node.scales.push_back(vector_key(0, {1, 1, 1}));
    scene->nodes.push_back(node);
    return scene->nodes.back();
}

ObjectNode3ds& add_mesh(Scene3ds* scene, const Mesh3ds& mesh, vec3 position)
{
    Mesh3ds placed = mesh;
    // A vertex at {1, 0, 0} placed at {0, 0, 4} is stored as {1, 0, 4}. The origin gets the same
    // offset, so the shape around it is unchanged, and the caller's mesh is left alone.
    for (vec3& vertex : placed.vertices) vertex = {vertex.x + position.x, vertex.y + position.y, vertex.z + position.z};
    placed.origin = position;
    scene->meshes.push_back(placed);
    // The name is the only link between the node and its mesh.
    return add_node(scene, mesh.name, position);
}

ObjectNode3ds& add_dummy(Scene3ds* scene) { return add_node(scene, "$$$DUMMY", {0, 0, 0}); }

Light3ds& add_light(Scene3ds* scene, const std::string& name, vec3 position, float r, float g, float b)
{
    Light3ds light;
    light.name = name;
    light.position = position;
    light.color[0] = r;
    light.color[1] = g;
    light.color[2] = b;
    scene->lights.push_back(light);
    return scene->lights.back();
}

CameraNode3ds& add_camera(Scene3ds* scene, const std::string& name, vec3 position, vec3 target, float fov)
{
    Camera3ds camera;
    camera.name = name;
    camera.position = position;
    camera.target = target;
    camera.fov = fov;
    scene->cameras.push_back(camera);
    // The start values now stand in both the camera and the node's first keys; changing one later
    // leaves the other as it was.
    CameraNode3ds node;
    node.name = name;
    node.positions.push_back(vector_key(0, position));
    node.targets.push_back(vector_key(0, target));
    node.fovs.push_back(float_key(0, fov));
    node.rolls.push_back(float_key(0, 0.0f));
    scene->camera_nodes.push_back(node);
    return scene->camera_nodes.back();
}

VectorKey vector_key(int frame, vec3 value)
{
    VectorKey key;
    key.frame = frame;
    key.value = value;
    return key;
}

RotationKey rotation_key(int frame, vec3 axis, float angle)
{
    RotationKey key;
    key.frame = frame;
    key.axis = axis;
    key.angle = angle;
    return key;
}

FloatKey float_key(int frame, float value)
{
    FloatKey key;
    key.frame = frame;
    key.value = value;
    return key;
}
