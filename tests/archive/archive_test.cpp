#include "archive/archive.h"
#include "datakit/archive_writer.h"
#include "platform/message_box.h"
#include "shell/log.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

std::vector<unsigned char> bytes_of(const std::string& text)
{
    return std::vector<unsigned char>(text.begin(), text.end());
}

// 0, 1, 2, ... count - 1 (modulo 256): every byte tells its own position.
std::string counting_bytes(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += static_cast<char>(i & 0xff);
    return bytes;
}

// Everything from the handle's position to the end, byte by byte.
std::string rest_by_getc(int handle)
{
    std::string bytes;
    for (int c; (c = data_getc(handle)) >= 0;) bytes += static_cast<char>(c);
    return bytes;
}

std::vector<std::string> lines_by_gets(int handle, int capacity)
{
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<size_t>(capacity));
    while (data_gets(buffer.data(), capacity, handle)) lines.push_back(buffer.data());
    return lines;
}

// An archive in a temporary working directory, mounted for the test.
struct MountedArchive : ::testing::Test {
    TempDir dir;
    std::unique_ptr<ChangeDir> cd;

    void SetUp() override
    {
        platform_console_boxes(true);
        cd = std::make_unique<ChangeDir>(dir.path);
    }
    void mount(const std::vector<PackedFile>& files)
    {
        std::string error;
        ASSERT_TRUE(write_archive(dir.file("Data"), files, &error)) << error;
        data_mount("Data");
    }
    int open(const char* name)
    {
        int handle = data_open(name, "rb");
        EXPECT_GE(handle, 0) << name;
        return handle;
    }
    void TearDown() override { data_unmount(); }
};

TEST_F(MountedArchive, ReadsPackedEntriesByteForByte)
{
    mount({{"font.raw", bytes_of("glyphs")}, {"timing.dat", bytes_of("0\n24\n")}});
    int handle = data_open("FONT.RAW", "rb");
    ASSERT_GE(handle, 0);
    char buffer[7] = {};
    EXPECT_EQ(data_read(buffer, 6, 1, handle), 1u);
    EXPECT_STREQ(buffer, "glyphs");
    EXPECT_TRUE(data_eof(handle));
    data_close(handle);
    EXPECT_EQ(data_open("missing.bmp", "rb"), -1);
}

// The data kit packs files as a separate program; every operation of the
// demo's reader gives back exactly the bytes that went in.
TEST_F(MountedArchive, KarvelDataPackRoundTrip)
{
    const std::vector<std::pair<std::string, std::string>> files = {
        {"font.raw", counting_bytes(600)},
        {"timing.dat", "// times\r\n0\r\n24.5\n61"},
        {"empty.bin", ""},
    };
    std::filesystem::create_directory(dir.file("in"));
    std::vector<std::string> arguments = {"pack", "Data"};
    for (const auto& [name, bytes] : files) {
        dir.write("in/" + name, bytes);
        arguments.push_back("in/" + name);
    }
    ProcessResult packed = run_process(KARVEL_DATA_BIN, arguments, {dir.path, {}, 60});
    ASSERT_EQ(packed.exit_code, 0) << packed.err;
    data_mount("Data");

    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        int handle = open(name.c_str());
        std::string whole(bytes.size(), '\0');
        EXPECT_EQ(data_read(whole.data(), 1, bytes.size(), handle), bytes.size());
        EXPECT_EQ(whole, bytes);
        EXPECT_EQ(data_tell(handle), static_cast<long>(bytes.size()));
        EXPECT_TRUE(data_eof(handle));
        data_seek(handle, 0, 0);
        EXPECT_EQ(rest_by_getc(handle), bytes);
        data_seek(handle, 0, 2);
        EXPECT_EQ(data_tell(handle), static_cast<long>(bytes.size()));
        data_close(handle);
    }
}

// Which file a name opens: loose files first (matched without case when the
// exact name is not on disk), then the first packed entry of that name
// without case.
TEST_F(MountedArchive, NameLookup)
{
    mount({{"font.raw", bytes_of("packed font")},
           {"timing.dat", bytes_of("packed timing")},
           {"Torus.3ds", bytes_of("first torus")},
           {"TORUS.3DS", bytes_of("second torus")},
           {"sky.bmp", bytes_of("packed sky")}});
    dir.write("font.raw", "loose font");
    dir.write("Light1.BMP", "loose light");
    std::filesystem::create_directory(dir.file("sky.bmp"));

    struct Case {
        const char* name;
        const char* content;  // null: not found
    };
    const Case cases[] = {
        {"font.raw", "loose font"},      // a loose file overrides the packed copy
        {"TIMING.DAT", "packed timing"}, // upper case finds the lower-case entry
        {"torus.3ds", "first torus"},    // of two equal names the first wins
        {"light1.bmp", "loose light"},   // a loose name in other case
        {"sky.bmp", "packed sky"},       // a folder is no loose file
        {"missing.bmp", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int handle = data_open(c.name, "rb");
        if (!c.content) {
            EXPECT_EQ(handle, -1);
            continue;
        }
        ASSERT_GE(handle, 0);
        EXPECT_EQ(rest_by_getc(handle), c.content);
        data_close(handle);
    }
}

TEST_F(MountedArchive, WithoutArchiveOnlyLooseFilesAreFound)
{
    dir.write("loose.txt", "on disk");
    data_mount("Data");  // there is no Data: no error
    EXPECT_EQ(data_open("packed.txt", "rb"), -1);
    int handle = open("loose.txt");
    EXPECT_EQ(rest_by_getc(handle), "on disk");
    data_close(handle);

    mount({{"packed.txt", bytes_of("packed")}});
    data_close(open("packed.txt"));
    data_unmount();
    EXPECT_EQ(data_open("packed.txt", "rb"), -1);
    data_close(open("loose.txt"));
}

// A read that would run past the entry's end fails as a whole and leaves
// the position alone.
TEST_F(MountedArchive, ReadIsAllOrNothing)
{
    mount({{"forty.bin", bytes_of(counting_bytes(40))}, {"after.bin", bytes_of("next entry")}});
    struct Case {
        long start;
        size_t size, count;
        size_t items;
        long position_after;
    };
    const Case cases[] = {
        {10, 10, 4, 0, 10},  // 40 bytes wanted, 30 left
        {10, 10, 3, 3, 40},
        {0, 40, 1, 1, 40},
        {40, 1, 1, 0, 40},
        {50, 1, 1, 0, 50},   // seeking is not clamped; reading there is
        {10, SIZE_MAX / 2 + 2, 2, 0, 10},  // size x count overflows to 2 bytes
    };
    int handle = open("forty.bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", " << c.count << " x " << c.size);
        unsigned char buffer[64];
        std::memset(buffer, 0xee, sizeof buffer);
        data_seek(handle, c.start, 0);
        EXPECT_EQ(data_read(buffer, c.size, c.count, handle), c.items);
        EXPECT_EQ(data_tell(handle), c.position_after);
        size_t got = c.items ? c.size * c.count : 0;
        for (size_t i = 0; i < sizeof buffer; ++i)
            ASSERT_EQ(buffer[i], i < got ? c.start + static_cast<long>(i) : 0xee) << "byte " << i;
    }
    data_close(handle);
}

TEST_F(MountedArchive, GetcOnOneByteEntry)
{
    mount({{"one.bin", {0xa5}}, {"after.bin", bytes_of("x")}});
    int handle = open("one.bin");
    EXPECT_FALSE(data_eof(handle));
    EXPECT_EQ(data_getc(handle), 0xa5);
    EXPECT_EQ(data_getc(handle), -1);
    EXPECT_EQ(data_getc(handle), -1);
    EXPECT_TRUE(data_eof(handle));
    EXPECT_EQ(data_tell(handle), 1);
    data_close(handle);
}

TEST_F(MountedArchive, SeekOrigins)
{
    mount({{"forty.bin", bytes_of(counting_bytes(40))}});
    struct Case {
        int origin;
        long offset;
        long position;
    };
    const Case cases[] = {
        {0, 5, 5}, {1, 5, 15}, {1, -4, 6}, {2, 0, 40}, {2, 8, 32}, {7, 3, 10},  // unknown origin: no move
    };
    int handle = open("forty.bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << ", offset " << c.offset);
        data_seek(handle, 10, 0);
        EXPECT_EQ(data_seek(handle, c.offset, c.origin), 0);
        EXPECT_EQ(data_tell(handle), c.position);
        EXPECT_EQ(data_getc(handle), c.position < 40 ? c.position : -1);
    }
    data_close(handle);
}

// The read position belongs to the entry: it survives closing, and two
// handles on one entry share it.
TEST_F(MountedArchive, PositionBelongsToTheEntry)
{
    mount({{"forty.bin", bytes_of(counting_bytes(40))}});
    char buffer[10];
    int handle = open("forty.bin");
    EXPECT_EQ(data_read(buffer, 1, 10, handle), 10u);
    data_close(handle);
    handle = open("forty.bin");
    EXPECT_EQ(data_tell(handle), 10);
    int second = open("forty.bin");
    EXPECT_EQ(data_getc(second), 10);
    EXPECT_EQ(data_tell(handle), 11);
    data_close(second);
    data_close(handle);
}

// Packed, loose and in-memory copies of the same text read alike, line by
// line, and a packed entry ends where its bytes end: its last line has no
// line feed and the entry behind it is never read.
enum TextSource { PACKED, LOOSE, IN_MEMORY };

class ReadsLikeADiskFile : public MountedArchive, public ::testing::WithParamInterface<TextSource> {};

TEST_P(ReadsLikeADiskFile, LinesSeeksAndEnd)
{
    const std::string text = "// times\r\n0\r\n24.5\n61";
    int handle = -1;
    if (GetParam() == PACKED) mount({{"timing.dat", bytes_of(text)}, {"after.txt", bytes_of("TRAILING\n")}});
    if (GetParam() == LOOSE) dir.write("timing.dat", text);
    if (GetParam() == IN_MEMORY) handle = data_open_bytes(text.data(), text.size(), "timing.dat");
    else handle = open("timing.dat");

    std::vector<std::string> expected = {"// time", "s\r\n", "0\r\n", "24.5\n", "61"};
    EXPECT_EQ(lines_by_gets(handle, 8), expected);
    EXPECT_TRUE(data_eof(handle));

    data_seek(handle, 0, 0);
    char start[4];
    EXPECT_EQ(data_read(start, 1, 4, handle), 4u);
    EXPECT_EQ(std::string(start, 4), "// t");
    data_seek(handle, 3, 1);
    EXPECT_EQ(data_tell(handle), 7);
    EXPECT_EQ(data_getc(handle), 's');
    data_seek(handle, 0, 2);
    EXPECT_EQ(data_tell(handle), static_cast<long>(text.size()));
    EXPECT_EQ(data_getc(handle), -1);
    EXPECT_TRUE(data_eof(handle));
    data_close(handle);
}

std::string source_name(const ::testing::TestParamInfo<TextSource>& source)
{
    return source.param == PACKED ? "Packed" : source.param == LOOSE ? "Loose" : "InMemory";
}

INSTANTIATE_TEST_SUITE_P(Archive, ReadsLikeADiskFile, ::testing::Values(PACKED, LOOSE, IN_MEMORY), source_name);

// Bytes in memory follow a disk file's rules where they differ from a packed
// entry's: a seek past the end is kept, and a read that does not fit reads
// what there is.
TEST_F(MountedArchive, BytesInMemorySeekAndReadAsADiskFile)
{
    const std::string bytes = "0123456789";
    int handle = data_open_bytes(bytes.data(), bytes.size(), "digits");
    data_seek(handle, 25, 0);
    EXPECT_EQ(data_tell(handle), 25);
    EXPECT_EQ(data_getc(handle), -1);
    data_seek(handle, 8, 0);
    char buffer[4] = {};
    EXPECT_EQ(data_read(buffer, 1, 4, handle), 2u);
    EXPECT_EQ(std::string(buffer, 2), "89");
    data_close(handle);
    int empty = data_open_bytes(nullptr, 0, "empty");
    EXPECT_EQ(data_getc(empty), -1);
    EXPECT_TRUE(data_eof(empty));
    data_close(empty);
}

// An archive mounted from its bytes serves the same entries as its file.
TEST_F(MountedArchive, AnArchiveInMemoryServesItsEntries)
{
    std::string error;
    ASSERT_TRUE(write_archive(dir.file("Packed"), {{"a.txt", bytes_of("first\n")}, {"b.bin", bytes_of(counting_bytes(300))}},
                              &error))
        << error;
    const std::string archive = dir.read("Packed");
    data_mount_bytes(archive.data(), archive.size(), "Packed");
    int a = open("A.TXT");
    int b = open("b.bin");
    EXPECT_EQ(rest_by_getc(b), counting_bytes(300));
    EXPECT_EQ(lines_by_gets(a, 16), std::vector<std::string>{"first\n"});
    data_close(a);
    data_close(b);
}

TEST_F(MountedArchive, FullDirectoryOf256EntriesMounts)
{
    std::vector<PackedFile> files;
    for (int i = 0; i < 256; ++i) files.push_back({"file" + std::to_string(i), bytes_of(std::to_string(i))});
    mount(files);
    int handle = open("file255");
    EXPECT_EQ(rest_by_getc(handle), "255");
    data_close(handle);
}

// Handles are the lowest free slots; a name that is not found takes none;
// a 17th open handle is a fault of the caller and ends the program.
TEST_F(MountedArchive, SixteenHandles)
{
    mount({{"a.txt", bytes_of("a")}});
    for (int i = 0; i < DATA_MAX_HANDLES - 1; ++i) EXPECT_EQ(data_open("a.txt", "rb"), i);
    EXPECT_EQ(data_open("missing.txt", "rb"), -1);
    EXPECT_EQ(data_open("a.txt", "rb"), 15);
    data_close(3);
    EXPECT_EQ(data_open("A.TXT", "rb"), 3);
    EXPECT_EXIT(data_open("a.txt", "rb"), ::testing::ExitedWithCode(1),
                "Too many open files: all 16 handles are in use when opening a.txt");
}

std::string le(uint32_t value, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}

std::string record(const char* name, uint32_t offset, uint32_t size)
{
    std::string bytes(name);
    bytes.resize(32, '\0');
    return bytes + le(offset, 4) + le(size, 4);
}

TEST_F(MountedArchive, DamagedArchiveIsFatalAtMount)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"too short", "\x01", "too short to hold its entry count"},
        {"more than 256 entries", le(257, 2) + record("a", 0, 0), "it is no archive: its first two bytes count 257 entries, more than the 256"},
        {"entry outside the file", le(1, 2) + record("a.txt", 42, 10) + "12345",
         "entry \"a.txt\" lies outside the archive"},
        {"size past 4 GiB", le(1, 2) + record("a.txt", 42, 0xffffffffu) + "12345", "lies outside the archive"},
        {"directory cut short", le(3, 2) + record("a.txt", 0, 1) + "x", "cut short after 1 of 3 entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("Data", c.bytes);
        EXPECT_EXIT(data_mount("Data"), ::testing::ExitedWithCode(1),
                    std::string("The archive \"Data\" is damaged: .*") + c.message);
        // The same bytes in memory, refused through a handler that lets the test go on.
        set_fatal_error_handler([](const char* text) { throw std::runtime_error(text); });
        try {
            data_mount_bytes(c.bytes.data(), c.bytes.size(), "Data");
            ADD_FAILURE() << "mounted";
        } catch (const std::runtime_error& refusal) {
            EXPECT_NE(std::string(refusal.what()).find(c.message), std::string::npos) << refusal.what();
        }
        set_fatal_error_handler(nullptr);
    }
}

}  // namespace
