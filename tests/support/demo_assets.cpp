/*
 * Keeps one built asset folder beside the karvel-data program and links its entries into a test's
 * folder. link_demo_assets first has ready_assets compare the stamp in the folder with one taken
 * from the program now; when they differ, build_assets runs the program and swaps the result in.
 * Check and build happen under one file lock, the linking after it.
 */
#include "support/demo_assets.h"

#include "support/process.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

// What identifies the karvel-data that made the assets.
static std::string kit_stamp()
{
    std::error_code ignored;
    auto time = fs::last_write_time(KARVEL_DATA_BIN, ignored).time_since_epoch().count();
    return std::to_string(time) + " " + std::to_string(fs::file_size(KARVEL_DATA_BIN, ignored));
}

// A file that cannot be opened reads as empty text, which never equals a stamp, so a missing
// folder leads to a build.
static std::string read_text(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds into a fresh folder and puts it in place, so a half-built folder
// is never taken for a finished one.
static bool build_assets(const fs::path& folder, const std::string& stamp, std::string* error)
{
    fs::path fresh = folder.string() + ".new";
    std::error_code ignored;
    fs::remove_all(fresh, ignored);
    fs::create_directories(fresh, ignored);
    ProcessResult built = run_process(KARVEL_DATA_BIN, {"build", fresh.string()}, {"", {}, 600});
    if (built.exit_code != 0) {
        *error = "karvel-data build failed: " + built.err;
        return false;
    }
    // Written after the build has succeeded and before the rename, so the folder and its stamp
    // appear together.
    std::ofstream(fresh / ".stamp") << stamp;
    // A rename cannot replace a folder that still has entries.
    fs::remove_all(folder, ignored);
    std::error_code failed;
    fs::rename(fresh, folder, failed);
    if (failed) *error = "cannot put the assets in place: " + failed.message();
    return !failed;
}

// Test programs may run side by side: one builds, the others wait.
static bool ready_assets(const fs::path& folder, std::string* error)
{
    // The lock lies beside the folder, not in it, because a build removes the folder.
    std::string lock_path = folder.string() + ".lock";
    int lock = open(lock_path.c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0) flock(lock, LOCK_EX);
    // Compared under the lock: a program that had to wait finds the builder's stamp and skips its
    // own build.
    std::string stamp = kit_stamp();
    bool ok = read_text(folder / ".stamp") == stamp || build_assets(folder, stamp, error);
    if (lock >= 0) close(lock);
    return ok;
}

bool link_demo_assets(const std::string& dir, std::string* error)
{
    fs::path folder = fs::path(KARVEL_DATA_BIN).parent_path() / "test-assets";
    if (!ready_assets(folder, error)) return false;
    std::error_code failed;
    for (const fs::directory_entry& item : fs::directory_iterator(folder, failed)) {
        if (item.path().filename() == ".stamp") continue;
        // An entry of the same name already in dir ends the linking with an error.
        fs::create_symlink(item.path(), fs::path(dir) / item.path().filename(), failed);
        if (failed) break;
    }
    if (failed) *error = "cannot link the assets into " + dir + ": " + failed.message();
    return !failed;
}
