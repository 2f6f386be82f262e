#include "datakit/scenes/scenes.h"

// Not made yet.
void make_water_assets(AssetSet* /*assets*/) {}
