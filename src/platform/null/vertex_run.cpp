/*
 * Takes a run of vertices and draws nothing with it.
 */
#include "platform/vertex_run.h"

void platform_draw_run(GLenum, const RunVertex*, int) {}
