// The warp corridor of the gang part, "warppass.3ds".
#pragma once

#include "datakit/scene3ds/scene3ds.h"

Scene3ds build_gang_corridor();
