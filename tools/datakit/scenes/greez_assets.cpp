#include "datakit/scenes/scenes.h"

// Not made yet.
void make_greez_assets(AssetSet* /*assets*/) {}
