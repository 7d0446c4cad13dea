// Files and folders: line ends, bounded lines, junk, in-place rewrites, failed writes and listings.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <random>

namespace {

using platform::TextFile;
using testing_support::ScratchFolder;

// Runs the text file class and the folder helpers against real files on disk. Most tests first
// create a ScratchFolder and then use relative paths, which resolve inside it, so the folder has
// to exist before the first open and outlive the last. Tests about line ends go through this
// helper, which reads a whole file into lines; the others drive TextFile directly to check modes,
// positions and failures. Failures are expected as a false result or an empty list.
std::vector<std::string> readAllLines(const std::string& gamePath) {
    TextFile file;
    EXPECT_TRUE(file.open(gamePath, TextFile::Mode::Read));
    std::vector<std::string> lines;
    std::string line;
    while (file.readLine(line)) lines.push_back(line);
    // readLine also returns false on a file that is not open, so this confirms that the loop
    // stopped because the data ran out.
    EXPECT_TRUE(file.atEnd());
    return lines;
}

TEST(Files, NativePathTurnsBackslashes) {
    EXPECT_EQ(platform::nativePath("levels\\world_1.lvl"), "levels/world_1.lvl");
    // Only the separators change; the upper case in GUI has to survive, because file names on
    // Linux are case-sensitive.
    EXPECT_EQ(platform::nativePath("bmps\\GUI\\button\\buttonfill.bmp"), "bmps/GUI/button/buttonfill.bmp");
    EXPECT_EQ(platform::nativePath("plain.ini"), "plain.ini");
}

TEST(Files, ReadLineEndsLinesAtEveryKindOfEnd) {
    const struct {
        const char* name;
        // A std::string, not a C string, so that the NUL case can hold its zero byte. Its explicit
        // length of 7 covers both words and the zero; without it the text would stop after "one".
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"LF", "one\ntwo\n", {"one", "two"}},
        {"CR", "one\rtwo\r", {"one", "two"}},
        {"CR LF", "one\r\ntwo\r\n", {"one", "two"}},
        {"NUL", std::string("one\0two", 7), {"one", "two"}},
        {"no end on the last line", "one\ntwo", {"one", "two"}},
        {"empty file", "", {}},
        {"one empty line", "\n", {""}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF is two ends", "a\r\r\nb", {"a", "", "b"}},
        {"lone CR at the end", "a\r", {"a"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        // Adds the case name to failures reported inside readAllLines too.
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        folder.write("text.txt", c.bytes);
        EXPECT_EQ(readAllLines("text.txt"), c.lines);
    }
}

TEST(Files, OverlongLineKeepsItsStartAndSkipsTheRest) {
    ScratchFolder folder;
    // The first line is 1001 characters too long: the extra 1000 x and the y are dropped up to the
    // CR LF, and "next" starts a clean line instead of being joined to the rest.
    folder.write("long.txt", std::string(TextFile::maxLine + 1000, 'x') + "y\r\nnext");
    const auto lines = readAllLines("long.txt");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(TextFile::maxLine, 'x'));
    EXPECT_EQ(lines[1], "next");
}

TEST(Files, BinaryJunkReadsAsBoundedLines) {
    ScratchFolder folder;
    // The fixed seed gives the same junk on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string junk(1 << 20, '\0');
    for (char& c : junk) c = static_cast<char>(random() & 0xFF);
    junk += std::string(3 * TextFile::maxLine, '\xAB'); // one run with no line end at all
    folder.write("junk.bin", junk);

    TextFile file;
    ASSERT_TRUE(file.open("junk.bin", TextFile::Mode::Read));
    std::string line;
    size_t lines = 0;
    while (file.readLine(line)) {
        ASSERT_LE(line.size(), TextFile::maxLine);
        ++lines;
    }
    // Three of the 256 byte values end a line (LF, CR and NUL), so about 12,000 lines are expected
    // from the 1,048,576 random bytes. The bound leaves ample room and still catches a reader that
    // stops early.
    EXPECT_GT(lines, 1000u);
    EXPECT_TRUE(file.atEnd());
}

TEST(Files, OpenRefusesMissingFilesAndFolders) {
    ScratchFolder folder;
    std::filesystem::create_directory("sub");
    TextFile file;
    EXPECT_FALSE(file.open("missing.txt", TextFile::Mode::Read));
    // ReadWrite needs an existing file, unlike Write, which creates one.
    EXPECT_FALSE(file.open("missing.txt", TextFile::Mode::ReadWrite));
    EXPECT_FALSE(file.open("sub", TextFile::Mode::Read));
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(platform::canRead("sub"));
    EXPECT_FALSE(platform::canRead("missing.txt"));
    folder.write("sub/there.txt", "x");
    EXPECT_TRUE(platform::canRead("sub\\there.txt"));
    std::string line;
    // After the failed opens, reading and writing must simply return false.
    EXPECT_FALSE(file.readLine(line));
    EXPECT_FALSE(file.write("x"));
}

TEST(Files, WriteCreatesTruncatesAndGamePathsWork) {
    ScratchFolder folder;
    // The old content is longer than the new, so without truncation its tail would still be there
    // in the final comparison.
    folder.write("levels/old.lvl", "a much longer old content\r\n");
    TextFile file;
    ASSERT_TRUE(file.open("levels\\old.lvl", TextFile::Mode::Write));
    EXPECT_TRUE(file.write("new\r\n"));
    EXPECT_TRUE(file.write(""));
    EXPECT_TRUE(file.flush());
    file.close();
    EXPECT_EQ(folder.read("levels/old.lvl"), "new\r\n");
}

TEST(Files, ReadWriteOverwritesALineInPlace) {
    // The level writer reads a line, steps back to it and overwrites part of it, then reads on.
    ScratchFolder folder;
    folder.write("temp.del", "Entity(1.000000,2)\r\nWall(3)\r\nLast\r\n");
    TextFile file;
    ASSERT_TRUE(file.open("temp.del", TextFile::Mode::ReadWrite));
    std::string line;
    ASSERT_TRUE(file.readLine(line));
    // The first line takes 18 characters plus CR LF, so this is offset 20, the W of "Wall". Adding
    // 2 lands on the first l, and two bytes replace two, so the file keeps its length.
    const long second = file.position();
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "Wall(3)");
    ASSERT_TRUE(file.seek(second + 2));
    EXPECT_TRUE(file.write("--"));
    // Reading follows the write with no seek by the caller, so the switch between the two has to
    // work inside TextFile.
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "(3)"); // reading goes on right after the written bytes
    ASSERT_TRUE(file.readLine(line));
    EXPECT_EQ(line, "Last");
    EXPECT_FALSE(file.readLine(line));
    EXPECT_TRUE(file.flush());
    file.close();
    EXPECT_EQ(folder.read("temp.del"), "Entity(1.000000,2)\r\nWa--(3)\r\nLast\r\n");
}

TEST(Files, FailedWriteIsReported) {
    // On Linux this device accepts being opened but fails writes as if the disk were full.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    TextFile file;
    ASSERT_TRUE(file.open("/dev/full", TextFile::Mode::Write));
    // The stream buffers small writes, so the failure shows at the latest when flushing.
    const bool written = file.write(std::string(100, 'x'));
    const bool flushed = file.flush();
    // Either call may be the one that notices the failure, so only both succeeding together is
    // wrong.
    EXPECT_FALSE(written && flushed);
    EXPECT_FALSE(file.write(std::string(1 << 20, 'x')));
}

TEST(Files, ListDirectoryInByteOrderWithPatterns) {
    ScratchFolder folder;
    for (const char* name : {"b.lvl", "A.LVL", "a.lvl", "c.txt", "world_10.lvl", "world_2.lvl", "lvl"})
        folder.write(std::string("levels/") + name, "x");
    // A folder whose name fits the pattern, to show that patterns pick folders as well as files.
    std::filesystem::create_directory("levels/sub.lvl");

    const auto names = [](const std::vector<platform::DirEntry>& entries) {
        std::vector<std::string> result;
        for (const auto& entry : entries) result.push_back(entry.name + (entry.directory ? "/" : ""));
        return result;
    };
    // Byte order puts the dot before capitals and capitals before small letters, and world_10
    // before world_2, because "1" sorts before "2".
    EXPECT_EQ(names(platform::listDirectory("levels")),
              (std::vector<std::string>{"./", "../", "A.LVL", "a.lvl", "b.lvl", "c.txt", "lvl", "sub.lvl/",
                                        "world_10.lvl", "world_2.lvl"}));
    // Matching ignores case, so A.LVL is found, while the file named "lvl" has no dot and is left
    // out. The trailing backslash on the folder is accepted.
    EXPECT_EQ(
        names(platform::listDirectory("levels\\", "*.lvl")),
        (std::vector<std::string>{"A.LVL", "a.lvl", "b.lvl", "sub.lvl/", "world_10.lvl", "world_2.lvl"}));
    EXPECT_EQ(names(platform::listDirectory("levels", "?.LVL")),
              (std::vector<std::string>{"A.LVL", "a.lvl", "b.lvl"}));
    EXPECT_EQ(names(platform::listDirectory("levels", "world_*.*")),
              (std::vector<std::string>{"world_10.lvl", "world_2.lvl"}));
    // A star may stand for nothing, so plain "lvl" matches too; of the eight names created, only
    // c.txt drops out.
    EXPECT_EQ(names(platform::listDirectory("levels", "*l*v*l*")).size(), 7u);
    EXPECT_TRUE(platform::listDirectory("levels", "*.bmp").empty());
    EXPECT_TRUE(platform::listDirectory("no such folder").empty());
    EXPECT_TRUE(platform::listDirectory("levels\\c.txt").empty());
}

} // namespace
