#include "datakit/scenes/scenes.h"

// Not made yet.
void make_mirror_assets(AssetSet* /*assets*/) {}
