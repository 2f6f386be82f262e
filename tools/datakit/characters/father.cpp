#include "datakit/characters/character.h"

Character make_father()
{
    Character c = make_messiah();
    c.name = "father";
    return c;
}
