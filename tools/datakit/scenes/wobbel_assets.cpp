#include "datakit/scenes/scenes.h"

// Not made yet.
void make_wobbel_assets(AssetSet* /*assets*/) {}
