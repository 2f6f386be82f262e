#include "datakit/scenes/scenes.h"

// Not made yet.
void make_oil_assets(AssetSet* /*assets*/) {}
