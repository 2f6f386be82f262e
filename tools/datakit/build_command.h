// karvel-data build: makes every asset of the demo.
#pragma once

#include "datakit/archive_writer.h"

#include <vector>

struct AssetSet {
    std::vector<PackedFile> packed;  // go into the archive "Data"
    std::vector<PackedFile> beside;  // plain files next to it ("Music")
};

int command_build(int count, char** arguments);
