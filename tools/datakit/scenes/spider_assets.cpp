#include "datakit/scenes/scenes.h"

// Not made yet.
void make_spider_assets(AssetSet* /*assets*/) {}
