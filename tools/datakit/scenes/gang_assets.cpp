#include "datakit/scenes/scenes.h"

// Not made yet.
void make_gang_assets(AssetSet* /*assets*/) {}
