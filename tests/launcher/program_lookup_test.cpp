/*
 * Checks the order in which find_program searches directories and which entries it passes over.
 * The fixture's place() puts a runnable file into one directory and returns the path the lookup
 * should give. The last test checks the search that current_program_search fills in for the
 * running process.
 */
#include "platform/program_lookup.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Four directories: the launcher's own, the working one and two on the PATH.
struct LauncherProgramLookup : ::testing::Test {
    TempDir dir;
    ProgramSearch search;

    void SetUp() override
    {
        for (const char* name : {"own", "work", "bin1", "bin2"}) fs::create_directory(dir.file(name));
        // The doubled colon leaves an empty entry in the path, which the lookup must get past to
        // reach bin2.
        search = {dir.file("own"), dir.file("work"), dir.file("bin1") + "::" + dir.file("bin2")};
    }
    std::string place(const std::string& where, fs::perms mode = fs::perms::owner_all) const
    {
        std::string file = dir.file(where + "/plx_karvel");
        dir.write(where + "/plx_karvel", "#!/bin/sh\n");
        fs::permissions(file, mode);
        return file;
    }
};

TEST_F(LauncherProgramLookup, OwnDirectoryComesFirstThenWorkingDirectoryThenPath)
{
    // Filled from last to first: earlier copies stay in place, so each new one must win over them.
    std::string in_bin2 = place("bin2");
    EXPECT_EQ(find_program("plx_karvel", search), in_bin2);
    std::string in_bin1 = place("bin1");
    EXPECT_EQ(find_program("plx_karvel", search), in_bin1);
    std::string in_work = place("work");
    EXPECT_EQ(find_program("plx_karvel", search), in_work);
    std::string in_own = place("own");
    EXPECT_EQ(find_program("plx_karvel", search), in_own);
}

TEST_F(LauncherProgramLookup, SkipsFilesThatCannotRunAndDirectories)
{
    place("own", fs::perms::owner_read | fs::perms::owner_write);
    // Directories usually carry execute permission too, so checking that alone would accept this
    // one.
    fs::create_directory(dir.file("work/plx_karvel"));
    std::string in_bin2 = place("bin2");
    EXPECT_EQ(find_program("plx_karvel", search), in_bin2);
}

TEST_F(LauncherProgramLookup, NothingFoundGivesEmptyName)
{
    EXPECT_EQ(find_program("plx_karvel", search), "");
    EXPECT_EQ(find_program("plx_karvel", ProgramSearch{}), "");
}

TEST(LauncherProgramSearch, LooksBesideThisProgramAndInTheWorkingDirectory)
{
    TempDir dir;
    ChangeDir cd(dir.path);
    ProgramSearch search = current_program_search();
    EXPECT_EQ(fs::path(search.own_directory), fs::canonical("/proc/self/exe").parent_path());
    // Compared in canonical form, so a symbolic link in the temporary path does not matter.
    EXPECT_EQ(fs::path(search.working_directory), fs::canonical(dir.path));
}

}  // namespace
