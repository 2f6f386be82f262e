// Poses a character frame by frame and packs it into an MDL model.
#include "datakit/characters/character.h"

#include <algorithm>
#include <cmath>
#include <string>

// Each vertex is the weighted sum of where its bones would carry it. The result keeps the order of
// the mesh's vertices, which the triangles' indices rely on.
std::vector<Vec3> posed_vertices(const Character& character, const Pose& pose)
{
    PosedSkeleton posed = pose_skeleton(character.skeleton, pose);
    std::vector<Vec3> positions;
    positions.reserve(character.mesh.vertices.size());
    float lowest = 1e30f;
    for (const BodyVertex& vertex : character.mesh.vertices) {
        Vec3 place = {0.0f, 0.0f, 0.0f};
        for (int i = 0; i < 3; ++i) {
            float weight = vertex.influence.weight[i];
            if (weight > 0.0f) place = place + move_with(character.skeleton, posed, vertex.influence.bone[i], vertex.rest) * weight;
        }
        positions.push_back(place);
        lowest = std::min(lowest, place.z);
    }
    // Puts the lowest point at the pose's lift, so a stance never has to work out where its feet
    // end up. With lowest -3 and lift 5 everything rises by 8. It needs a second pass, as the
    // lowest is known only after all vertices are placed.
    for (Vec3& place : positions) place.z += pose.lift - lowest;
    return positions;
}

MdlModel bake_character(const Character& character)
{
    MdlModel model;
    model.skin_width = character.skin.width;
    model.skin_height = character.skin.height;
    // One coordinate per vertex, in the same order as the positions of each frame. s is divided by
    // u_factor to get from the skin as shown to the width stored in the model.
    for (const BodyVertex& vertex : character.mesh.vertices)
        model.coords.push_back({static_cast<int>(std::lround(vertex.s / character.u_factor)),
                                static_cast<int>(std::lround(vertex.t))});
    model.triangles = character.mesh.triangles;
    // Frames go in by table order, so a model frame's index is the number animation_of expects;
    // frame 46 is named "attack1".
    for (int frame = 0; frame < FRAME_COUNT; ++frame) {
        const Animation& animation = animation_of(frame);
        std::string name = animation.name + std::to_string(frame - animation.first + 1);
        model.frames.push_back({name, posed_vertices(character, stance_pose(stance_at(character.style, frame)))});
    }
    model.eye = character.eye;
    return model;
}
