// The projector room of the greez part and its textures.
#pragma once

#include "datakit/bmp_writer.h"
#include "datakit/scene3ds/scene3ds.h"

#include <string>

Scene3ds make_greez_scene();
// "" when the part can play the scene: it fits the part's records, the blob
// is the first mesh, the wall's first four vertices are its corners, the
// beam has two equal rings, the shadow has a vertex for every blob vertex,
// and there are the projector and the lightning lights.
std::string greez_scene_problem(const Scene3ds& scene);

// The lines of greeting slide 1 to 5: a small line above, the names, a
// small line below; the line above stands in the top right corner, not the
// top left.
struct SlideText {
    const char* above;
    const char* names;
    const char* below;
    bool above_right;
};
extern const SlideText greez_slide_texts[5];
// The rows of a slide, counted from its top, that the blob and its shadow
// never cover in the room's projection: the names stand here.
const int GREEZ_SLIDE_CLEAR_TOP = 180;
// How wide the top left corner is, from inside the frame, that the shadow
// never reaches: "greetings to" stands there.
const int GREEZ_SLIDE_CORNER_WIDTH = 80;
// How far the slide's thin frame lies inside its edge.
const int GREEZ_SLIDE_FRAME = 6;

RgbImage draw_greez_slide(const SlideText& text);
RgbImage draw_flagstones();
RgbImage draw_projector_metal();
