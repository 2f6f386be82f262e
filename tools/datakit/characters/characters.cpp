/*
 * Bakes the three characters in turn and appends to the asset set's packed list, for each, its
 * encoded model followed by its encoded skin, named after the character.
 */
#include "datakit/characters/characters.h"

#include "datakit/characters/character.h"
#include "datakit/mdl/mdl_writer.h"

static void add_character(AssetSet* assets, const Character& character)
{
    assets->packed.push_back(PackedFile{character.name + ".mdl", encode_mdl(bake_character(character))});
    assets->packed.push_back(PackedFile{character.name + ".bmp", encode_bmp_24(character.skin)});
}

void make_characters(AssetSet* assets)
{
    add_character(assets, make_messiah());
    add_character(assets, make_father());
    add_character(assets, make_wolfguy());
}
