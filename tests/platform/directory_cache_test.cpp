// The case-insensitive resolver keeps each directory's listing until the directory changes.
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/wad_archive.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

// Moves a directory's modification time into the past, as that of an install directory
// nobody has touched lately (a listing read in the same instant as a change is not kept).
void Age(const std::filesystem::path& dir)
{
    const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 60, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, dir.c_str(), times, 0), 0) << dir;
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
