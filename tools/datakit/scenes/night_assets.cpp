#include "datakit/scenes/scenes.h"

// Not made yet.
void make_night_assets(AssetSet* /*assets*/) {}
