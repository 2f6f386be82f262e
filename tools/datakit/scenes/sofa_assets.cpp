#include "datakit/scenes/scenes.h"

// Not made yet.
void make_sofa_assets(AssetSet* /*assets*/) {}
