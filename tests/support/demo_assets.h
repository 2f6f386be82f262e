// The demo's assets as `karvel-data build` makes them, for tests that run
// the whole program. They are built once per build folder and rebuilt when
// karvel-data changes.
#pragma once

#include <string>

// Links every asset file (Data, Music, ...) into dir. False with the reason
// in error when the assets could not be built.
bool link_demo_assets(const std::string& dir, std::string* error);
