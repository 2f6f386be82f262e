// The desktop's choice of backend. The shader backend is chosen here once it
// can draw; until then every run uses the fixed-function one.
#include "draw/draw_backend.h"

const DrawBackend* draw_chosen_backend() { return &gl11_backend; }
