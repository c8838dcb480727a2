#include "platform/files.h"
#include "platform/wad_archive.h"
#include "support/report_log.h"
#include "support/temp_dir.h"
#include "support/wad_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ArchiveDamage : public ::testing::Test {
protected:
    void TearDown() override { OpenWad(".\\", "NOSUCHPART"); }
    TempDir m_Dir;
};

} // namespace

// Every way of cutting a part short must be reported, never taken for a whole (often empty)
// archive: entries whose names end in padding make trailers with a count of 0 very likely.
TEST_F(ArchiveDamage, EveryCutLengthIsReported)
{
    WadFixturePart part;
    part.AddFile("Fonts\\Arial.tga", std::string(300, 'a'));
    part.AddFile("generic\\nographic.tga", "picture bytes");
    part.AddFile("Data\\teams.txt", "1~Tarnwick Rovers~");
    const std::string whole = part.Bytes();

    int silent = 0;
    for (size_t keep = 0; keep < whole.size(); ++keep) {
        m_Dir.Write("WADFILE000.WAD", whole.substr(0, keep));
        ReportLog log;
        OpenWad(".\\", "WADFILE");
        if (!log.Contains("Damaged archive")) {
            ++silent;
            ADD_FAILURE() << "cut to " << keep << " of " << whole.size() << " bytes loaded "
                          << g_WadEntryCount << " entries without a report";
        }
        if (silent > 5) break; // enough to see the pattern
    }
}

TEST_F(ArchiveDamage, DamagedPartsAreListedAndWholeOnesAreNot)
{
    WadFixturePart good;
    good.AddFile("Good.txt", "good content");
    m_Dir.Write("WADFILE000.WAD", good.Bytes());
    WadFixturePart cut;
    cut.AddFile("Cut.txt", std::string(100, 'c'));
    const std::string bytes = cut.Bytes();
    m_Dir.Write("WADFILE001.WAD", bytes.substr(0, bytes.size() - 12));

    OpenWad(".\\", "WADFILE");
    EXPECT_EQ(g_WadArchive.PartCount(), 2);
    ASSERT_EQ(g_WadArchive.DamagedParts().size(), 1u);
    EXPECT_NE(g_WadArchive.DamagedParts()[0].find("WADFILE001.WAD"), std::string::npos);
    EXPECT_TRUE(ArchiveFileExists("Good.txt"));

    OpenWad(".\\", "WADFILE000"); // reopening forgets the old list
    EXPECT_TRUE(g_WadArchive.DamagedParts().empty());
}

// The one legitimate empty part is the trailer alone.
TEST_F(ArchiveDamage, AnEmptyPartIsWholeOnlyWithoutData)
{
    WadFixturePart empty;
    m_Dir.Write("WADFILE000.WAD", empty.Bytes());
    OpenWad(".\\", "WADFILE");
    EXPECT_TRUE(g_WadArchive.DamagedParts().empty());

    m_Dir.Write("WADFILE000.WAD", std::string(40, 'x') + empty.Bytes());
    OpenWad(".\\", "WADFILE");
    EXPECT_EQ(g_WadArchive.DamagedParts().size(), 1u);
}
