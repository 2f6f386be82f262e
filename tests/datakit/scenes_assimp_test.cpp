// Every scene the data kit makes opens in an independent reader with the
// meshes and faces our own reader finds (read as stored, without merging
// alike meshes).
#include "datakit/build_command.h"
#include "datakit/characters/characters.h"
#include "datakit/scenes/scenes.h"
#include "support/assimp_info.h"
#include "support/process.h"
#include "support/scene_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SceneAssets, EveryScene3dsOpensInAnIndependentReaderWithOurCounts)
{
    ProcessResult found = run_process("/bin/sh", {"-c", "command -v assimp"});
    if (found.exit_code != 0) GTEST_SKIP() << "assimp is not installed (Debian package assimp-utils)";
    const std::string assimp = found.out.substr(0, found.out.find('\n'));
    AssetSet assets;
    make_characters(&assets);
    make_scenes(&assets);
    TempDir dir;
    int scenes = 0;
    for (const PackedFile& file : assets.packed) {
        if (file.name.size() < 4 || file.name.compare(file.name.size() - 4, 4, ".3ds") != 0) continue;
        ++scenes;
        dir.write(file.name, file.bytes);
        auto ours = load_scene_file(dir.file(file.name), 10.0f, {1000, 20000, 20000, 1000, 100, 4000, 1000}, true);
        ProcessResult result = run_process(assimp, {"info", dir.file(file.name), "-r"});
        ASSERT_EQ(result.exit_code, 0) << file.name << result.out << result.err;
        EXPECT_EQ(assimp_info_value(result.out, "Meshes:"), std::to_string(ours->counts.mesh_count)) << file.name;
        EXPECT_EQ(assimp_info_value(result.out, "Faces:"), std::to_string(ours->counts.face_count)) << file.name;
    }
    EXPECT_EQ(scenes, 10);  // the ten parts that load a scene file
}

}  // namespace
