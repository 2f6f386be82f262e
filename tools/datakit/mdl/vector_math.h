// Small 3D vector and rotation helpers for the model kit.
#pragma once

#include <cmath>

struct Vec3 {
    float x, y, z;
};

// Rows of a rotation.
struct Mat3 {
    Vec3 row[3];
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, Vec3 a) { return a * s; }
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Right-handed: x cross y gives z. Swapping the arguments flips the sign.
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline float length(Vec3 a) { return std::sqrt(dot(a, a)); }
// The zero vector comes back as zero instead of dividing by zero, so a caller cannot count on a
// result of length one.
inline Vec3 normalized(Vec3 a)
{
    float l = length(a);
    return l > 0.0f ? a * (1.0f / l) : Vec3{0.0f, 0.0f, 0.0f};
}
// t is not clamped; values outside 0 to 1 extrapolate along the line.
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

inline Vec3 operator*(const Mat3& m, Vec3 v) { return {dot(m.row[0], v), dot(m.row[1], v), dot(m.row[2], v)}; }
// The product applies b first and then a, so (a * b) * v equals a * (b * v). The columns of b are
// gathered first because the rows are what is stored.
inline Mat3 operator*(const Mat3& a, const Mat3& b)
{
    Vec3 c0 = {b.row[0].x, b.row[1].x, b.row[2].x};
    Vec3 c1 = {b.row[0].y, b.row[1].y, b.row[2].y};
    Vec3 c2 = {b.row[0].z, b.row[1].z, b.row[2].z};
    Mat3 out;
    for (int i = 0; i < 3; ++i) out.row[i] = {dot(a.row[i], c0), dot(a.row[i], c1), dot(a.row[i], c2)};
    return out;
}

const Mat3 IDENTITY = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Right-handed turns by degrees about the three axes.
inline Mat3 turn_x(float degrees)
{
    float a = degrees * 0.017453292f, c = std::cos(a), s = std::sin(a);
    return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
}
inline Mat3 turn_y(float degrees)
{
    float a = degrees * 0.017453292f, c = std::cos(a), s = std::sin(a);
    return {{{c, 0, s}, {0, 1, 0}, {-s, 0, c}}};
}
// Turning by 90 degrees takes (1, 0, 0) to about (0, 1, 0).
inline Mat3 turn_z(float degrees)
{
    float a = degrees * 0.017453292f, c = std::cos(a), s = std::sin(a);
    return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
}
