// One function per stretch of the demo; each writes its notes, with times
// counted from the given start.
#pragma once

#include "datakit/music/score.h"

void compose_intro(Score* score, double start);
void compose_mirror(Score* score, double start);
void compose_wobbel(Score* score, double start);
void compose_wave(Score* score, double start);
void compose_gang(Score* score, double start);
void compose_oil(Score* score, double start);
void compose_greetings(Score* score, double start);
void compose_tunnel(Score* score, double start);
void compose_water(Score* score, double start);
void compose_night(Score* score, double start);
void compose_spider(Score* score, double start);
void compose_finale(Score* score, double start);
void compose_sofa(Score* score, double start);
void compose_ending(Score* score, double start);
