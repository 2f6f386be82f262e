// Whether a texture of the texture table is opaque everywhere: every texel's
// alpha at full. A face with such a texture, drawn opaque, replaces what is
// below it.
#pragma once

// False for a texture the table does not hold (its pixels are not known).
bool texture_opaque(int id);
