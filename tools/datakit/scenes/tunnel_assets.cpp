#include "datakit/scenes/scenes.h"

// Not made yet.
void make_tunnel_assets(AssetSet* /*assets*/) {}
