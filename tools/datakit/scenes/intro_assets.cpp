#include "datakit/scenes/scenes.h"

// Not made yet.
void make_intro_assets(AssetSet* /*assets*/) {}
