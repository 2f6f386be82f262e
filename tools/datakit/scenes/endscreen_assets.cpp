#include "datakit/scenes/scenes.h"

// Not made yet.
void make_endscreen_assets(AssetSet* /*assets*/) {}
