// The three animated characters of the demo: "messiah.mdl", "father.mdl"
// and "wolfguy.mdl", each with its 24-bit skin of the same base name.
#pragma once

#include "datakit/build_command.h"

void make_characters(AssetSet* assets);
