/*
 * Builds the mirror room, tests it against the part's limits together with the figure's size, then
 * appends the scene and its bitmaps to the asset set. The figure must already be packed, and a
 * failed check ends the process with status 1.
 */
#include "datakit/scenes/mirror_pictures.h"
#include "datakit/scenes/mirror_room.h"
#include "datakit/scenes/room_walls.h"
#include "datakit/scenes/scenes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

static void stop(const std::string& message)
{
    std::fprintf(stderr, "karvel-data: %s\n", message.c_str());
    std::exit(1);
}

// The figure is made before the scenes; its size decides how much room the
// scene file may take.
static MirrorBudget figure_budget(const AssetSet* assets)
{
    for (const PackedFile& file : assets->packed) {
        if (file.name != "messiah.mdl") continue;
        MirrorBudget budget;
        if (!mdl_counts(file.bytes, &budget)) stop("messiah.mdl: not a model file");
        return budget;
    }
    // Zero counts here instead would let an oversized room pass the fit check.
    stop("mirrorscene.3ds: messiah.mdl must be made first");
    return {};
}

static void add_bmp(AssetSet* assets, const std::string& name, const RgbImage& image)
{
    assets->packed.push_back(PackedFile{name, encode_bmp_24(image)});
}

void make_mirror_assets(AssetSet* assets)
{
    Scene3ds room = build_mirror_room();
    std::string error;
    if (!mirror_room_fits(room, figure_budget(assets), &error)) stop(error);
    if (!check_3ds(room, &error)) stop("mirrorscene.3ds: " + error);
    assets->packed.push_back(PackedFile{"mirrorscene.3ds", write_3ds(room)});
    // The four mr_ names must match those the room's materials give in build_mirror_room.
    add_bmp(assets, "mr_stone.bmp", draw_ashlar_wall());
    add_bmp(assets, "mr_niche.bmp", draw_niche_stone());
    add_bmp(assets, "mr_floor.bmp", draw_room_floor());
    add_bmp(assets, "mr_bronze.bmp", draw_room_bronze());
    add_bmp(assets, "mirror.bmp", draw_mirror_glass());
    // Counts from 1 because draw_credits reads entry number - 1 of its five-entry tables.
    for (int number = 1; number <= 5; ++number)
        add_bmp(assets, "credits" + std::to_string(number) + ".bmp", draw_credits(number));
}
