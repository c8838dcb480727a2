// The case-insensitive resolver keeps each directory's listing until the directory changes.
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/wad_archive.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Moves a directory's modification time into the past, as that of an install directory
// nobody has touched lately (a listing read in the same instant as a change is not kept).
void Age(const std::filesystem::path& dir)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times, 0), 0) << dir;
}

uint32_t g_Now = 0;
uint32_t TestClock()
{
    return g_Now;
}

// A file made by someone else while the client runs: nothing tells the program about it.
void WriteFromOutside(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class DirectoryCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir.Write("generic/Button.tga", "loose");
        Age(m_Dir.Path() / "generic");
        Age(m_Dir.Path());
    }
    TempDir m_Dir;
};

} // namespace

TEST_F(DirectoryCache, NamesAreFoundInAnyCaseAndAMissingNameReadsNoDirectory)
{
    struct Case { const char* name; bool found; const char* resolved; } cases[] = {
        {"generic\\Button.tga", true, "generic/Button.tga"},
        {"GENERIC\\button.TGA", true, "generic/Button.tga"},
        {"generic\\nographic.tga", false, "generic/nographic.tga"},
        {"Fonts\\Arial.tga", false, "Fonts/Arial.tga"},
    };
    for (const Case& c : cases) { // the first round reads the two listings
        bool found = !c.found;
        EXPECT_EQ(ResolvePath(c.name, &found), c.resolved);
        EXPECT_EQ(found, c.found) << c.name;
    }
    const uint64_t reads = DirectoryReads();
    for (int round = 0; round < 3; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            bool found = !c.found;
            EXPECT_EQ(ResolvePath(c.name, &found), c.resolved);
            EXPECT_EQ(found, c.found);
            EXPECT_EQ(ArchiveFileExists(c.name), c.found);
        }
    EXPECT_EQ(DirectoryReads(), reads) << "unchanged directories are not read again";
}

TEST_F(DirectoryCache, ALooseFileAddedWhileRunningIsFound)
{
    EXPECT_FALSE(ArchiveFileExists("generic\\NoGraphic.tga"));
    EXPECT_FALSE(ArchiveFileExists("Fonts\\Arial.tga"));

    m_Dir.Write("generic/nographic.TGA", "new loose file");
    m_Dir.Write("fonts/arial.tga", "new folder too");
    EXPECT_TRUE(ArchiveFileExists("generic\\NoGraphic.tga"));
    EXPECT_TRUE(ArchiveFileExists("Fonts\\Arial.tga"));
    size_t size = 0;
    const unsigned char* data = LoadWholeFile("GENERIC\\NOGRAPHIC.TGA", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "new loose file");

    std::filesystem::remove(m_Dir.Path() / "generic" / "nographic.TGA");
    EXPECT_FALSE(ArchiveFileExists("generic\\NoGraphic.tga"));
}

TEST_F(DirectoryCache, FilesChangedFromOutsideAreFoundOnTheNextLookAtTheirFolder)
{
    g_Now = 5000;
    SetTimeSourceForTests(TestClock);
    EXPECT_FALSE(ArchiveFileExists("generic\\NoGraphic.tga"));
    EXPECT_FALSE(ArchiveFileExists("Fonts\\Arial.tga"));
    EXPECT_TRUE(ArchiveFileExists("generic\\button.TGA"));

    WriteFromOutside(m_Dir.Path() / "generic" / "nographic.TGA", "new loose file");
    WriteFromOutside(m_Dir.Path() / "fonts" / "arial.tga", "new folder too");
    std::filesystem::remove(m_Dir.Path() / "generic" / "Button.tga");
    g_Now += 100; // folders that had settled are looked at again
    EXPECT_TRUE(ArchiveFileExists("generic\\NoGraphic.tga"));
    EXPECT_TRUE(ArchiveFileExists("Fonts\\Arial.tga"));
    EXPECT_FALSE(ArchiveFileExists("generic\\button.TGA"));
    SetTimeSourceForTests(nullptr);
}

TEST_F(DirectoryCache, TheProgramsOwnWritesAreFoundAtOnce)
{
    g_Now = 5000;
    SetTimeSourceForTests(TestClock); // a clock that does not move: no look again by time
    EXPECT_FALSE(ArchiveFileExists("generic\\Saved.txt"));
    EXPECT_FALSE(ArchiveFileExists("generic\\Opened.txt"));
    ASSERT_TRUE(ReplaceDataFile("generic\\Saved.txt", "replaced into place"));
    EXPECT_TRUE(ArchiveFileExists("generic\\Saved.txt"));
    FILE* f = OpenDataFile("generic\\Opened.txt", "wb");
    ASSERT_NE(f, nullptr);
    CloseDataFile(f);
    EXPECT_TRUE(ArchiveFileExists("GENERIC\\opened.TXT"));
    SetTimeSourceForTests(nullptr);
}
