/*
 * Makes a fixed table of unit directions and finds the entry closest to a given one. The corners
 * of an icosahedron are refined twice by split, and normal_directions keeps the result for all
 * later calls. An entry's position in the table is the normal index that the MDL writer stores, so
 * the order in which corners are created matters.
 */
#include "datakit/mdl/normal_table.h"

#include <map>
#include <tuple>
#include <utility>

struct Triangle {
    int a, b, c;
};

// The order is fixed: icosahedron_faces names the corners by their position here.
static std::vector<Vec3> icosahedron_corners()
{
    const float g = 1.6180340f;
    std::vector<Vec3> corners = {{-1, g, 0}, {1, g, 0}, {-1, -g, 0}, {1, -g, 0}, {0, -1, g}, {0, 1, g},
                                 {0, -1, -g}, {0, 1, -g}, {g, 0, -1}, {g, 0, 1}, {-g, 0, -1}, {-g, 0, 1}};
    for (Vec3& corner : corners) corner = normalized(corner);
    return corners;
}

static const std::vector<Triangle> icosahedron_faces = {
    {0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
    {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
    {3, 8, 9},  {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
};

// Splits every triangle into four; the new corners sit on the sphere.
static std::vector<Triangle> split(std::vector<Vec3>* corners, const std::vector<Triangle>& faces)
{
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
        // Two faces meet at an edge and may name its ends in opposite order; the sorted key makes
        // both find the same middle, so no direction appears twice.
        std::pair<int, int> key = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        auto found = middles.find(key);
        if (found != middles.end()) return found->second;
        corners->push_back(normalized((*corners)[a] + (*corners)[b]));
        int index = static_cast<int>(corners->size()) - 1;
        middles[key] = index;
        return index;
    };
    std::vector<Triangle> out;
    for (const Triangle& t : faces) {
        int ab = middle(t.a, t.b), bc = middle(t.b, t.c), ca = middle(t.c, t.a);
        // Three corner triangles and the one in the middle, each keeping the turning direction of
        // its parent.
        out.insert(out.end(), {{t.a, ab, ca}, {t.b, bc, ab}, {t.c, ca, bc}, {ab, bc, ca}});
    }
    return out;
}

// The 12 corners gain one per edge in each round: 30 make 42, then 120 make 162, so every index
// fits into one byte. The second round's faces are not needed, only the corners it adds.
static std::vector<Vec3> build_directions()
{
    std::vector<Vec3> corners = icosahedron_corners();
    std::vector<Triangle> faces = split(&corners, icosahedron_faces);
    split(&corners, faces);
    return corners;
}

const std::vector<Vec3>& normal_directions()
{
    static const std::vector<Vec3> directions = build_directions();
    return directions;
}

int nearest_normal(Vec3 direction)
{
    const std::vector<Vec3>& table = normal_directions();
    int best = 0;
    // Lower than any dot product of unit vectors, so the first entry is taken; on a tie the lower
    // index stays.
    float best_dot = -2.0f;
    Vec3 unit = normalized(direction);
    for (size_t i = 0; i < table.size(); ++i) {
        float d = dot(table[i], unit);
        if (d > best_dot) {
            best_dot = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}
