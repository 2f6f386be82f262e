// The OpenGL state every frame starts from: depth test with less-or-equal,
// depth writes, alpha blending, 2D texturing with modulate, smooth shading,
// colour material. Every drawing routine that changes one of these puts it
// back.
#pragma once

void set_default_gl_state();
