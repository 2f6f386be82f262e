/*
 * Runs the archive tool as a separate process and judges it by its exit code, its output and the
 * files it leaves behind. Each test starts in a new temporary folder, fills it with loose files or
 * with an archive called Data, and runs verbs from there, so relative arguments and dir.file paths
 * meet in the same place. Archives that pack itself would refuse are written straight through
 * write_archive. Tests with a table of cases keep one folder for the whole table, so what one case
 * leaves behind is there for the next.
 */
#include "datakit/archive_writer.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::vector<unsigned char> bytes_of(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// karvel-data run as a program in a temporary folder.
struct DataKit : ::testing::Test {
    TempDir dir;

    ProcessResult run(const std::vector<std::string>& arguments)
    {
        return run_process(KARVEL_DATA_BIN, arguments, {dir.path, {}, 60});
    }
    // Goes around the pack verb and its name checks, so a test can store duplicate or hostile
    // names. Tests call it again in a loop, each time replacing Data. ASSERT_TRUE needs a function
    // returning void, and a failure leaves this helper, not the test that called it.
    void archive(const std::vector<PackedFile>& files)
    {
        std::string error;
        ASSERT_TRUE(write_archive(dir.file("Data"), files, &error)) << error;
    }
};

TEST_F(DataKit, PackListUnpackRoundTrip)
{
    // The length 6 is needed: without it the string would end at the leading zero byte. The
    // line-end bytes and 0x1a would not survive a text-mode read or write on every platform.
    std::string binary("\0\x01\xff\r\n\x1a", 6);
    dir.write("font.raw", binary);
    dir.write("timing.dat", "0\n24.5\n");
    dir.write("empty.bin", "");
    // The second file is given with its folder, yet the listing below shows plain timing.dat: an
    // entry is named after the last part of the path.
    ProcessResult packed = run({"pack", "Data", "font.raw", dir.file("timing.dat"), "empty.bin"});
    ASSERT_EQ(packed.exit_code, 0) << packed.err;

    ProcessResult listed = run({"list", "Data"});
    EXPECT_EQ(listed.exit_code, 0) << listed.err;
    // Sizes are right-aligned in ten columns, and entries keep the order of the pack arguments.
    // timing.dat counts 2 + 5 = 7 bytes.
    EXPECT_EQ(listed.out, "         6  font.raw\n"
                          "         7  timing.dat\n"
                          "         0  empty.bin\n"
                          "3 entries\n");

    ProcessResult unpacked = run({"unpack", "Data", "out"});
    ASSERT_EQ(unpacked.exit_code, 0) << unpacked.err;
    EXPECT_EQ(dir.read("out/font.raw"), binary);
    EXPECT_EQ(dir.read("out/timing.dat"), "0\n24.5\n");
    EXPECT_TRUE(dir.exists("out/empty.bin"));
    EXPECT_EQ(dir.read("out/empty.bin"), "");
}

// The demo reads the first of two entries whose names differ only in case;
// unpacking must leave that one on disk, not the later one.
TEST_F(DataKit, UnpackKeepsTheEntryTheDemoReads)
{
    // Both kinds of clash are here: FONT.RAW differs in case only, the third entry repeats the
    // first name exactly. Neither may overwrite "first".
    archive({{"font.raw", bytes_of("first")}, {"FONT.RAW", bytes_of("second")}, {"font.raw", bytes_of("third")}});
    ProcessResult unpacked = run({"unpack", "Data", "out"});
    EXPECT_EQ(unpacked.exit_code, 0) << unpacked.err;
    EXPECT_EQ(dir.read("out/font.raw"), "first");
    EXPECT_FALSE(dir.exists("out/FONT.RAW"));
    EXPECT_NE(unpacked.err.find("skipping \"FONT.RAW\""), std::string::npos) << unpacked.err;
}

// Entry names come from the file: none may write outside the target folder,
// and a refused archive writes nothing at all.
TEST_F(DataKit, UnpackRefusesNamesThatLeaveTheFolder)
{
    for (const char* name : {"../escaped", "sub/escaped", "..", "."}) {
        SCOPED_TRACE(name);
        archive({{"fine.txt", bytes_of("fine")}, {name, bytes_of("evil")}});
        // With out in place, "../escaped" unpacked into out/inner would land at out/escaped, still
        // inside the temporary folder where the test can look for it. On later rounds the folder
        // exists already, which create_directory accepts.
        std::filesystem::create_directory(dir.file("out"));
        ProcessResult unpacked = run({"unpack", "Data", "out/inner"});
        EXPECT_EQ(unpacked.exit_code, 1);
        EXPECT_NE(unpacked.err.find(std::string("refusing entry name \"") + name + "\""), std::string::npos)
            << unpacked.err;
        EXPECT_FALSE(dir.exists("out/escaped"));
        // fine.txt stands before the bad name in the archive, so its absence shows that the names
        // are checked before the first write.
        EXPECT_FALSE(dir.exists("out/inner/fine.txt"));
    }
}

TEST_F(DataKit, Failures)
{
    dir.write("a.txt", "a");
    // Read as a little-endian count, the leading "he" is 0x6568 = 25960, the number the list case
    // expects in its message.
    dir.write("note.txt", "hello, this is no archive\n");
    std::filesystem::create_directory(dir.file("sub"));
    dir.write("sub/A.TXT", "A");
    dir.write("bell\a", "ring");
    // One character more than the 31 an entry name may have.
    dir.write(std::string(32, 'n'), "long name");
    // A count of 1, an empty name of 32 zero bytes, then the numbers 80 and 1. The whole file is 2
    // + 32 + 8 = 42 bytes, so the entry cannot lie inside it. The explicit lengths keep the zero
    // bytes in the strings.
    dir.write("Bad", std::string("\x01\x00", 2) + std::string(32, '\0') + std::string("\x50\0\0\0\x01\0\0\0", 8));
    std::vector<std::string> too_many = {"pack", "Data"};
    // 257 files are one over the limit of 256. They all exist, so a missing file cannot be the
    // cause of the refusal.
    for (int i = 0; i < 257; ++i) {
        dir.write("f" + std::to_string(i), "f");
        too_many.push_back("f" + std::to_string(i));
    }

    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string message;
    };
    // Exit code 2 goes with a usage text, for a wrong verb or wrong arguments; 1 means that the
    // command was understood but failed. Messages are matched as parts of the error output.
    const Case cases[] = {
        {{}, 2, "usage: karvel-data VERB"},
        {{"shrink", "Data"}, 2, "karvel-data: unknown verb shrink\n\nusage: karvel-data VERB"},
        {{"list", "note.txt"}, 1, "note.txt: it is no archive: its first two bytes count 25960 entries, more than "
                                  "the 256 an archive holds"},
        {{"unpack", "note.txt", "out"}, 1, "note.txt: it is no archive"},
        {{"pack"}, 2, "usage: karvel-data pack [--force] ARCHIVE FILE..."},
        {{"pack", "--force"}, 2, "usage: karvel-data pack [--force] ARCHIVE FILE..."},
        {{"pack", "Data", "missing.txt"}, 1, "cannot read missing.txt: No such file or directory"},
        {{"pack", "Data", "sub"}, 1, "cannot read sub: Is a directory"},
        {{"pack", "Data", std::string(32, 'n')}, 1, "entry names have 1 to 31 characters"},
        {too_many, 1, "at most 256 files fit in an archive"},
        {{"pack", "no/such/folder/Data", "a.txt"}, 1, "cannot write no/such/folder/Data"},
        {{"list"}, 2, "usage: karvel-data list ARCHIVE"},
        {{"list", "missing"}, 1, "cannot open missing"},
        {{"list", "Bad"}, 1, "Bad: entry \"\" lies outside the archive"},
        {{"unpack", "Data"}, 2, "usage: karvel-data unpack [--force] ARCHIVE DIR"},
        {{"build", "--loose"}, 2, "usage: karvel-data build [--loose] DIR"},
        {{"build", "--loose", "--force"}, 2, "usage: karvel-data build [--loose] DIR"},
        {{"build", "a.txt/Data"}, 1, "cannot make the folder a.txt/Data"},
        {{"build", "no/such/folder"}, 1, "cannot make the folder no/such/folder"},
        {{"unpack", "Bad", "out"}, 1, "lies outside the archive"},
        {{"pack", "Data", "a.txt", "a.txt"}, 1, "refusing a.txt: a.txt has the same entry name \"a.txt\""},
        {{"pack", "Data", "a.txt", "sub/A.TXT"}, 1, "refusing sub/A.TXT: a.txt has the same entry name"},
        {{"pack", "Data", "bell\a"}, 1, "refusing bell\\x07 as an entry name: it holds control characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "no arguments" : c.arguments[0] + " " + c.message);
        ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // Checked once after all cases, as none may leave output behind. A folder named --loose would
    // mean that build took its option for the DIR argument.
    EXPECT_FALSE(dir.exists("Data"));
    EXPECT_FALSE(dir.exists("out"));
    EXPECT_FALSE(dir.exists("--loose"));
}

// Nothing that exists is replaced without --force; with it, the new file
// takes the old one's place whole.
TEST_F(DataKit, ReplacesFilesOnlyWhenForced)
{
    dir.write("a.txt", "new");
    archive({{"a.txt", bytes_of("new")}, {"b.txt", bytes_of("also new")}});
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* target;  // the file that exists before the run
        int exit_code;
        const char* message;
        const char* left;    // what the target holds afterwards
    };
    // The order matters: the forced pack must come after the refused one, because each pack case
    // first resets Old to "old" and the archive read after the loop is the one the forced run
    // made. That case has no left text for the same reason.
    const Case cases[] = {
        {"pack over a file", {"pack", "Old", "a.txt"}, "Old", 1, "cannot write Old: it exists (give --force", "old"},
        {"pack forced", {"pack", "--force", "Old", "a.txt"}, "Old", 0, "", nullptr},
        {"unpack over a file", {"unpack", "Data", "out"}, "out/a.txt", 1,
         "refusing to replace out/a.txt: it exists (give --force", "old"},
        {"unpack forced", {"unpack", "--force", "Data", "out"}, "out/a.txt", 0, "", "new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case unpacked, so b.txt can only come from this run. Old lies
        // outside this folder and stays.
        std::filesystem::remove_all(dir.file("out"));
        std::filesystem::create_directory(dir.file("out"));
        dir.write(c.target, "old");
        ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        if (c.left) {
            EXPECT_EQ(dir.read(c.target), c.left);
        }
        // A refused unpack writes none of the other entries either.
        EXPECT_EQ(dir.exists("out/b.txt"), c.exit_code == 0 && c.arguments[0] == "unpack");
    }
    // The forced pack must leave a readable archive holding just its own entry, with nothing of
    // the old content.
    std::vector<PackedFile> packed;
    std::string error;
    ASSERT_TRUE(read_archive(dir.file("Old"), &packed, &error)) << error;
    ASSERT_EQ(packed.size(), 1u);
    EXPECT_EQ(packed[0].name, "a.txt");
    // No name containing .karvel may remain beside the archive, after refused and forced runs
    // alike.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename().string().find(".karvel"), std::string::npos) << "left behind";
}

// A symbolic link at or inside the target folder never carries a write
// outside it, forced or not.
TEST_F(DataKit, UnpackNeverFollowsLinks)
{
    archive({{"a.txt", bytes_of("evil")}});
    std::filesystem::create_directory(dir.file("outside"));
    dir.write("outside/a.txt", "precious");
    struct Case {
        const char* name;
        const char* link;     // made in the temporary folder
        const char* points_to;
        std::vector<std::string> arguments;
        int exit_code;
        const char* message;
    };
    // A link target is resolved from the folder that holds the link, hence the "../" for links
    // inside out. The dangling case matters because an existence check that follows links would
    // report nothing there, and a write would then create outside/new.txt.
    const Case cases[] = {
        {"folder is a link", "out", "outside", {"unpack", "Data", "out"}, 1, "refusing out: it is a symbolic link"},
        {"forced, folder is a link", "out", "outside", {"unpack", "--force", "Data", "out"}, 1, "symbolic link"},
        {"entry is a link", "out/a.txt", "../outside/a.txt", {"unpack", "Data", "out"}, 1, "refusing to replace"},
        {"entry is a dangling link", "out/a.txt", "../outside/new.txt", {"unpack", "Data", "out"}, 1, "refusing"},
        {"forced, entry is a link", "out/a.txt", "../outside/a.txt", {"unpack", "--force", "Data", "out"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all deletes a link itself and not what it points to, so the outside folder
        // survives from case to case.
        std::filesystem::remove_all(dir.file("out"));
        // When out is itself the link, its name must stay free, or create_symlink would throw.
        if (std::string(c.link) != "out") std::filesystem::create_directory(dir.file("out"));
        std::filesystem::create_symlink(c.points_to, dir.file(c.link));
        ProcessResult result = run(c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_EQ(dir.read("outside/a.txt"), "precious");
        EXPECT_FALSE(dir.exists("outside/new.txt"));
        // Forcing replaces the link with a regular file. The link check is needed because reading
        // alone would also succeed through a link.
        if (c.exit_code == 0) {
            EXPECT_FALSE(std::filesystem::is_symlink(dir.file(c.link)));
            EXPECT_EQ(dir.read(c.link), "evil");
        }
    }
}

// Names with control characters could rewrite a terminal or hide what a
// file is: unpack refuses them, list shows them escaped.
TEST_F(DataKit, ControlCharactersInNames)
{
    for (const char* name : {"clear\x1b[2J", "line\nbreak", "del\x7f"}) {
        SCOPED_TRACE(name);
        archive({{"fine.txt", bytes_of("fine")}, {name, bytes_of("x")}});
        ProcessResult unpacked = run({"unpack", "Data", "out"});
        EXPECT_EQ(unpacked.exit_code, 1);
        EXPECT_NE(unpacked.err.find("it holds control characters"), std::string::npos) << unpacked.err;
        // Even the target folder is not made, so the refusal comes before any change on disk, and
        // the next round starts without out.
        EXPECT_FALSE(dir.exists("out"));
        ProcessResult listed = run({"list", "Data"});
        EXPECT_EQ(listed.exit_code, 0);
        // Only newlines and printable ASCII from 32 to 126 may appear. The upper bound catches
        // 0x7f, and bytes from 0x80 up fail whether char is signed or not.
        for (char c : listed.out) EXPECT_TRUE(c == '\n' || (c >= 32 && c < 127)) << int(c);
    }
    // An escaped character is shown as a backslash, an x and two hex digits: the tab, code 9,
    // becomes \x09.
    archive({{"tab\there", bytes_of("x")}});
    EXPECT_EQ(run({"list", "Data"}).out, "         1  tab\\x09here\n1 entries\n");
}

}  // namespace
