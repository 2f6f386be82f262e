#include "datakit/characters/character.h"

Character make_wolfguy()
{
    Character c = make_messiah();
    c.name = "wolfguy";
    return c;
}
