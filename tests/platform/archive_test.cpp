/*
 * Tests the archive writer and the reader behind OpenWad by building parts from a source tree or
 * from WadFixturePart byte images in a fresh temporary directory, opening them, and checking what
 * LoadWholeFile, ArchiveFileExists and ArchiveFileSize report. The archive is global state
 * (g_WadArchive, g_WadPartCount, g_WadEntryCount), so each test writes its part files before
 * calling OpenWad and looks entries up only afterwards. Damage and limit cases also check the text
 * logged through ReportLog.
 */
#include "platform/files.h"
#include "platform/wad_archive.h"
#include "support/file_bytes.h"
#include "support/report_log.h"
#include "support/temp_dir.h"
#include "support/wad_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Turns a null result into "<null>" so that a missing entry and an empty one compare differently
// in EXPECT_EQ.
std::string Load(const char* name)
{
    size_t size = 0;
    const unsigned char* data = LoadWholeFile(name, &size);
    if (data == nullptr) return "<null>";
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Each test starts from an empty archive in a fresh directory.
class Archive : public ::testing::Test {
protected:
    // Reopens on a base name that no file carries, so entries opened by one test cannot reach the
    // next.
    void TearDown() override { OpenWad(".\\", "NOSUCHPART"); }
    TempDir m_Dir;
};

} // namespace

TEST_F(Archive, WriterRoundTripIsSortedDeterministicAndSkipsWhatItShould)
{
    // 3000 equal bytes deflate to far fewer, so the packed size differs from the original and the
    // next entry's "Pos" proves that offsets count compressed bytes.
    const std::string arial(3000, 'A');
    m_Dir.Write("src/top.txt", "top level");
    m_Dir.Write("src/Pics/Ok.bmp", "BM picture bytes");
    m_Dir.Write("src/Fonts/Arial.tga", arial);
    m_Dir.Write("src/b.dat", std::string("\0\1\2\3", 4));
    // A zero-length file, which the reader later does not find (see the ArchiveFileExists check
    // near the end).
    m_Dir.Write("src/empty.dat", "");
    // A file inside a ".svn" folder, which the reader later does not find either.
    m_Dir.Write("src/.svn/entries", "hidden");

    CWadArchive writer;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(writer.Build("src", "WADFILE000.WAD"));
    const std::string progress = testing::internal::GetCapturedStdout();

    // Entries are written in name order, each with one progress line.
    const std::string arialPacked = Deflate(arial);
    std::istringstream lines(progress);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    // Six source files give four lines, because the empty file and the ".svn" file are left out.
    ASSERT_EQ(all.size(), 4u) << progress;
    // Names sort by byte value, so capitals come first: 'F' (70) < 'P' (80) < 'b' (98) < 't'
    // (116).
    EXPECT_EQ(all[0], "(0) Name: Fonts\\Arial.tga compressed size " + std::to_string(arialPacked.size()) +
                          " (original size 3000) at Pos: 0");
    EXPECT_EQ(all[1].rfind("(1) Name: Pics\\Ok.bmp compressed size ", 0), 0u) << all[1];
    EXPECT_NE(all[1].find("at Pos: " + std::to_string(arialPacked.size())), std::string::npos) << all[1];
    EXPECT_EQ(all[2].rfind("(2) Name: b.dat ", 0), 0u) << all[2];
    EXPECT_EQ(all[3].rfind("(3) Name: top.txt ", 0), 0u) << all[3];

    // A second build of the same tree gives the same bytes, and a part written inside the
    // source tree leaves itself out.
    testing::internal::CaptureStdout();
    // The output path lies inside "src". Byte-equal output shows that the writer did not pack the
    // part it was writing.
    ASSERT_TRUE(writer.Build("src", "src/again.WAD"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadFileBytes(m_Dir.Path() / "WADFILE000.WAD"), ReadFileBytes(m_Dir.Path() / "src/again.WAD"));

    // The part is read even when it cannot be written.
    std::filesystem::permissions(m_Dir.Path() / "WADFILE000.WAD", std::filesystem::perms::owner_read |
                                                                      std::filesystem::perms::group_read |
                                                                      std::filesystem::perms::others_read);
    // The part was made read-only just above, so this open succeeds only if the reader asks for
    // read access alone.
    OpenWad(".\\", "WADFILE");
    EXPECT_EQ(g_WadPartCount, 1);
    EXPECT_EQ(g_WadEntryCount, 4);
    EXPECT_EQ(Load("Fonts\\Arial.tga"), arial);
    EXPECT_EQ(Load("Pics\\Ok.bmp"), "BM picture bytes");
    EXPECT_EQ(Load("b.dat"), std::string("\0\1\2\3", 4));
    EXPECT_EQ(Load("top.txt"), "top level");
    EXPECT_EQ(ArchiveFileSize("Fonts\\Arial.tga"), 3000);
    EXPECT_FALSE(ArchiveFileExists("empty.dat"));
    EXPECT_FALSE(ArchiveFileExists(".svn\\entries"));
}

TEST_F(Archive, WriterLeavesNoPartWhenANameDoesNotFit)
{
    m_Dir.Write("src/ok.txt", "fits");
    // The stored name "sub\" plus 251 characters is 255 characters long. The build must refuse it
    // and leave no part file behind.
    m_Dir.Write("src/sub/" + std::string(251, 'n'), "name of 255 characters with its folder");
    CWadArchive writer;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(writer.Build("src", "WADFILE000.WAD"));
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Name too long"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_Dir.Path() / "WADFILE000.WAD"));
}

TEST_F(Archive, LookupRules)
{
    // Part 000: two entries of one name (the later wins) and one stored in upper case.
    WadFixturePart p0;
    p0.AddFile("Fonts\\A.TGA", "part0 A");
    p0.AddFile("PICS\\OK.BMP", "upper");
    p0.AddFile("Dup.txt", "first");
    p0.AddFile("DUP.TXT", "second");
    p0.AddFile("Fonts\\Loose.tga", "packed");
    // Part 001 overrides A; part 003 is beyond a gap and never opened.
    WadFixturePart p1;
    p1.AddFile("fonts\\a.tga", "part1 A");
    WadFixturePart p3;
    p3.AddFile("Gap.txt", "unreachable");
    m_Dir.Write("WADFILE000.WAD", p0.Bytes());
    m_Dir.Write("WADFILE001.WAD", p1.Bytes());
    m_Dir.Write("WADFILE003.WAD", p3.Bytes());
    m_Dir.Write("Fonts/Loose.tga", "loose");

    OpenWad(".\\", "WADFILE");
    // WADFILE002 is absent, so opening stops after part 001 and WADFILE003 is never read.
    EXPECT_EQ(g_WadPartCount, 2);
    // Five entries in part 000 plus one in part 001. Duplicate names each count as an entry.
    EXPECT_EQ(g_WadEntryCount, 6);

    struct Case { const char* name; const char* expected; } cases[] = {
        {"Fonts\\A.TGA", "part1 A"},      // higher-numbered part wins
        {"pics\\Ok.bmp", "upper"},        // case does not matter
        {"dup.txt", "second"},            // later entry of one part wins
        {"Fonts\\Loose.tga", "loose"},    // loose file overrides the entry
        {"Gap.txt", "<null>"},            // part after the gap not opened
        {"Fonts\\A.TG", "<null>"},        // no prefix matches
    };
    for (const auto& c : cases) EXPECT_EQ(Load(c.name), c.expected) << c.name;
}

TEST_F(Archive, DamagedPartsAndEntriesAreSkippedOrRefused)
{
    struct Case {
        const char* what;
        void (*damage)(WadFixturePart&);
        // A count other than -1 is written into the trailer in place of the real number of
        // entries.
        int64_t count;        // trailer count, -1 for the true one
        size_t cut;           // bytes cut off the end of the file
        size_t cutTo;         // the file cut to this length; 0 leaves it
        bool goodReadable;    // the undamaged entry still reads
        bool badListed;       // the damaged entry is still in the table
    } cases[] = {
        {"garbage compressed bytes", [](WadFixturePart& p) {
             auto& e = p.entries[1];
             for (uint32_t i = 0; i < e.compressedSize; ++i) p.data[e.offset + i] = 'x';
         }, -1, 0, 0, true, true},
        {"inflates short of its size", [](WadFixturePart& p) { p.entries[1].uncompressedSize += 10; }, -1, 0, 0, true, true},
        {"inflates past its size", [](WadFixturePart& p) { p.entries[1].uncompressedSize -= 10; }, -1, 0, 0, true, true},
        {"data beyond the data area", [](WadFixturePart& p) { p.entries[1].offset = static_cast<uint32_t>(p.data.size()); }, -1, 0, 0, true, false},
        {"offset wraps", [](WadFixturePart& p) { p.entries[1].offset = 0xFFFFFFF0u; }, -1, 0, 0, true, false},
        {"unterminated name", [](WadFixturePart& p) { p.entries[1].name = std::string(255, 'N'); }, -1, 0, 0, true, false},
        {"huge size", [](WadFixturePart& p) { p.entries[1].uncompressedSize = 0xFFFFFFFFu; }, -1, 0, 0, true, false},
        {"empty name", [](WadFixturePart& p) { p.entries[1].name.clear(); }, -1, 0, 0, true, false},
        {"trailer count too large", [](WadFixturePart&) {}, 1000, 0, 0, false, false},
        {"trailer count enormous", [](WadFixturePart&) {}, 0xFFFFFFFF, 0, 0, false, false},
        {"truncated directory", [](WadFixturePart&) {}, -1, 267, 0, false, false},
        {"shorter than a trailer", [](WadFixturePart&) {}, -1, 0, 100, false, false},
        {"inflate ratio over the limit", [](WadFixturePart& p) { p.entries[1].uncompressedSize = p.entries[1].compressedSize * 1032 + 1; }, -1, 0, 0, true, false},
        {"ends one byte past the data", [](WadFixturePart& p) { p.entries[1].offset = static_cast<uint32_t>(p.data.size() - p.entries[1].compressedSize + 1); }, -1, 0, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WadFixturePart part;
        part.AddFile("Good.txt", "good content");
        part.AddFile("Bad.txt", std::string(200, 'b'));
        // The damage is applied to the fixture's table or data before Bytes() serialises it.
        c.damage(part);
        std::string bytes = part.Bytes(c.count);
        // The trailing cut is applied first, then the cut to a fixed length. Each case uses at
        // most one of them.
        if (c.cut > 0) bytes.resize(bytes.size() - c.cut);
        if (c.cutTo > 0) bytes.resize(c.cutTo);
        m_Dir.Write("WADFILE000.WAD", bytes);

        ReportLog log;
        OpenWad(".\\", "WADFILE");
        EXPECT_EQ(g_WadPartCount, 1);
        // Damage to the trailer or directory refuses the whole part, so even Good.txt is gone.
        // Damage to one entry leaves the other readable.
        EXPECT_EQ(Load("Good.txt"), c.goodReadable ? "good content" : "<null>");
        EXPECT_EQ(ArchiveFileExists("Bad.txt"), c.badListed);
        // In every case the damaged entry never loads, whether or not it is still listed.
        EXPECT_EQ(Load("Bad.txt"), "<null>");
        EXPECT_TRUE(log.Contains("Damaged archive")) << (log.Errors().empty() ? "" : log.Errors().front());
    }
}

TEST_F(Archive, AtTheInflateRatioAndTheDataEndAnEntryIsStillListed)
{
    // The edges of the two checks above: exactly at them the entry is taken.
    WadFixturePart part;
    part.AddFile("Bad.txt", std::string(200, 'b'));
    part.AddFile("Last.txt", "the last bytes of the data");
    // Exactly at the 1032:1 limit, while the failing case above uses 1032 times the compressed
    // size plus 1.
    part.entries[0].uncompressedSize = part.entries[0].compressedSize * 1032;
    // Guards the fixture's layout: the last entry must end exactly at the end of the data for this
    // edge to be tested.
    ASSERT_EQ(part.entries[1].offset + part.entries[1].compressedSize, part.data.size());
    m_Dir.Write("WADFILE000.WAD", part.Bytes());
    ReportLog log;
    OpenWad(".\\", "WADFILE");
    EXPECT_TRUE(ArchiveFileExists("Bad.txt"));
    EXPECT_EQ(Load("Bad.txt"), "<null>"); // listed, but it does not inflate to that size
    EXPECT_EQ(Load("Last.txt"), "the last bytes of the data");
}

TEST_F(Archive, AnEntryCutShortAfterOpeningIsNotReadAndSaysWhy)
{
    // Bytes that do not compress, more than a stdio buffer holds, so the read goes to the file.
    std::string noise(64 * 1024, '\0');
    uint32_t x = 12345;
    // A linear congruential step whose top byte is kept gives bytes that deflate barely shrinks,
    // keeping the entry larger than 64 KiB.
    for (char& c : noise) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    WadFixturePart part;
    part.AddFile("First.txt", std::string(300, 'f'));
    part.AddFile("Second.txt", noise);
    m_Dir.Write("WADFILE000.WAD", part.Bytes());
    ReportLog log;
    OpenWad(".\\", "WADFILE");
    ASSERT_TRUE(ArchiveFileExists("Second.txt"));
    // The table was read while the file was whole. Cutting it to one byte past Second's offset
    // breaks only reads made later.
    std::filesystem::resize_file(m_Dir.Path() / "WADFILE000.WAD", part.entries[1].offset + 1);
    EXPECT_EQ(Load("Second.txt"), "<null>");
    EXPECT_TRUE(log.Contains("Could not read archive entry")) << (log.Errors().empty() ? "" : log.Errors().front());
    // First.txt was added first, so its bytes lie before the cut and still read.
    EXPECT_EQ(Load("First.txt"), std::string(300, 'f'));
}

TEST_F(Archive, ALooseFileOverTheSizeLimitIsNotRead)
{
    m_Dir.Write("Big.bin", "");
    // Growing an empty file makes it sparse, so the test needs no real disk space for a file just
    // over kWadMaxFileSize.
    std::filesystem::resize_file(m_Dir.Path() / "Big.bin", kWadMaxFileSize + 1); // sparse
    ReportLog log;
    OpenWad(".\\", "WADFILE");
    EXPECT_EQ(Load("Big.bin"), "<null>");
    EXPECT_TRUE(log.Contains("File too large"));
}

TEST_F(Archive, EntriesBeyondTheLimitAreNotRead)
{
    WadFixturePart part;
    part.AddFile("E0", "zero");
    // Every added entry reuses E0's offset and sizes, so the part holds kWadMaxEntries + 1
    // readable entries without growing its data.
    const WadFixtureEntry first = part.entries[0];
    for (int i = 1; i <= kWadMaxEntries; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "E%d", i);
        part.entries.push_back({name, first.offset, first.uncompressedSize, first.compressedSize});
    }
    m_Dir.Write("WADFILE000.WAD", part.Bytes());
    WadFixturePart second;
    second.AddFile("Second.txt", "second part");
    m_Dir.Write("WADFILE001.WAD", second.Bytes());

    ReportLog log;
    OpenWad(".\\", "WADFILE");
    EXPECT_EQ(g_WadPartCount, 2);
    // Only kWadMaxEntries entries are taken. With the names checked below (E0 through E10239
    // listed, E10240 not), that limit is 10240.
    EXPECT_EQ(g_WadEntryCount, kWadMaxEntries);
    // Lower case "e" also checks that lookup ignores case at the last listed entry.
    EXPECT_TRUE(ArchiveFileExists("e10239"));
    EXPECT_FALSE(ArchiveFileExists("E10240"));
    // Once the limit is reached, the second part is not opened at all.
    EXPECT_FALSE(ArchiveFileExists("Second.txt"));
    EXPECT_EQ(Load("E10239"), "zero");
    EXPECT_TRUE(log.Contains("limit"));
}

TEST_F(Archive, ClosedPartsKeepTheirEntriesButReadNothing)
{
    WadFixturePart part;
    part.AddFile("Packed.txt", "packed");
    m_Dir.Write("WADFILE000.WAD", part.Bytes());
    m_Dir.Write("Loose.txt", "loose");
    OpenWad(".\\", "WADFILE");
    // After CloseWad the entry table stays, but reading from a part gives nothing. Loose files are
    // still served from the directory.
    CloseWad();

    EXPECT_TRUE(ArchiveFileExists("Packed.txt"));
    EXPECT_EQ(Load("Packed.txt"), "<null>");
    EXPECT_EQ(Load("Loose.txt"), "loose");
}
