// A character of the demo: its bones, its surface, how it moves and its
// painted skin; baked into an MDL file and a BMP skin.
#pragma once

#include "datakit/bmp_writer.h"
#include "datakit/characters/animations.h"
#include "datakit/characters/body_mesh.h"

#include <string>

struct Character {
    std::string name;     // "messiah" makes "messiah.mdl" and "messiah.bmp"
    Skeleton skeleton;
    BodyMesh mesh;
    Style style;
    RgbImage skin;
    float u_factor;       // the demo multiplies u by this after loading (1: leaves it)
    Vec3 eye;
};

// Heights (z) and sizes of a figure standing in its rest pose.
struct Figure {
    float top;                        // top of the head
    float head, neck, shoulder;       // head's turning point, neck's base, shoulder joints
    float chest, waist, hip;          // trunk joints
    float knee, ankle;
    float shoulder_half, hip_half;    // joints' distance from the middle
    float arm_spread;                 // degrees the arms hang away from the body
    float upper_arm, forearm, hand;   // lengths
    float foot;                       // heel to toe
};

Skeleton skeleton_of(const Figure& figure);

Character make_messiah();
Character make_father();
Character make_wolfguy();

// The positions of the mesh's vertices in a pose, standing on z = 0 (or
// lifted above it by the pose).
std::vector<Vec3> posed_vertices(const Character& character, const Pose& pose);
MdlModel bake_character(const Character& character);
