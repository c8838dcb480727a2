/*
 * Checks the file functions against files written into a TempDir. It covers LoadWholeFile's memory
 * of the last name it loaded, its zero-terminated buffers and error reports, the order in which
 * FindImageFile tries extensions, existence and size checks over loose files and the archive, and
 * case-insensitive opening of data files. It also covers the g_BaseDir prefix. SetUp and TearDown
 * both call OpenWad with a part name for which no file is written, so each test starts from the
 * same archive state whatever the test before it opened.
 */
#include "platform/files.h"
#include "platform/wad_archive.h"
#include "support/report_log.h"
#include "support/temp_dir.h"
#include "support/wad_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// A failed load becomes the string "<null>", so a failing EXPECT_EQ prints something readable.
std::string Load(const char* name)
{
    size_t size = 0;
    const unsigned char* data = LoadWholeFile(name, &size);
    if (data == nullptr) return "<null>";
    return std::string(reinterpret_cast<const char*>(data), size);
}

class Files : public ::testing::Test {
protected:
    void SetUp() override { OpenWad(".\\", "NOSUCHPART"); }
    void TearDown() override { OpenWad(".\\", "NOSUCHPART"); }
    TempDir m_Dir;
};

} // namespace

TEST_F(Files, RepeatedNameIsAnsweredFromTheLastLoad)
{
    m_Dir.Write("Pics/A.TXT", "first A");
    m_Dir.Write("Pics/B.TXT", "B");

    // No size is asked for here; the pointer alone is compared below.
    const unsigned char* a1 = LoadWholeFile("Pics\\A.TXT");
    ASSERT_NE(a1, nullptr);
    // The file changes on disk after the first load.
    m_Dir.Write("Pics/A.TXT", "second A");
    // Same name again: not read again, so the old bytes come back.
    EXPECT_EQ(LoadWholeFile("Pics\\A.TXT"), a1);
    EXPECT_EQ(Load("Pics\\A.TXT"), "first A");
    // Another name in between: A is read again and shows the new bytes.
    EXPECT_EQ(Load("Pics\\B.TXT"), "B");
    EXPECT_EQ(Load("Pics\\A.TXT"), "second A");

    // A failed load forgets nothing: the remembered A still answers.
    ReportLog log;
    // A changes on disk again. The failed load of Missing must not replace the remembered A, so A
    // still gives "second A".
    m_Dir.Write("Pics/A.TXT", "third A");
    EXPECT_EQ(Load("Pics\\Missing.TXT"), "<null>");
    EXPECT_EQ(Load("Pics\\A.TXT"), "second A");
    // The report quotes the name exactly as the caller passed it.
    EXPECT_TRUE(log.Contains("Could not open file Pics\\Missing.TXT"));
}

TEST_F(Files, LoadedBytesEndWithAZeroAndGiveTheirSize)
{
    m_Dir.Write("Layout/Text.TXT", "abc");
    // size starts at 99, so the test proves the call writes it: 3 on success and 0 on failure.
    size_t size = 99;
    const unsigned char* data = LoadWholeFile("layout\\text.txt", &size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(size, 3u);
    // One byte past the reported size reads as zero, so the bytes can also be read as a C string.
    EXPECT_EQ(data[3], 0);

    ReportLog log;
    size = 99;
    EXPECT_EQ(LoadWholeFile("Layout\\None.TXT", &size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Could not open file Layout\\None.TXT"});
}

TEST_F(Files, FindImageFilePrefersBmpThenJpgThenTga)
{
    struct Case {
        std::vector<std::string> loose;
        std::vector<std::string> packed;
        const char* expected; // nullptr: not found
    } cases[] = {
        {{"kelvor.BMP", "kelvor.JPG", "kelvor.TGA"}, {}, ".BMP"},
        {{"kelvor.TGA", "kelvor.JPG"}, {}, ".JPG"},
        {{"kelvor.TGA"}, {}, ".TGA"},
        {{"kelvor.tga"}, {}, ".TGA"},                       // found by case
        {{"kelvor.TGA"}, {"KELVOR.JPG"}, ".JPG"},           // the archive counts too
        {{"kelvor.PNG", "kelvo.BMP"}, {}, nullptr},
    };
    // Each case gets its own TempDir and archive part, so no file from one case reaches the next.
    for (const auto& c : cases) {
        TempDir dir;
        for (const auto& name : c.loose) dir.Write(name, "x");
        WadFixturePart part;
        for (const auto& name : c.packed) part.AddFile(name, "y");
        // The archive part is written even when a case has no packed names, and OpenWad then opens
        // it through the WADFILE prefix.
        dir.Write("WADFILE000.WAD", part.Bytes());
        OpenWad(".\\", "WADFILE");

        // "none" is preset to show that the buffer is overwritten. The extension comes back upper
        // case with its dot, even for the lower-case loose file.
        char extension[8] = "none";
        const bool found = FindImageFile("kelvor", extension);
        EXPECT_EQ(found, c.expected != nullptr) << c.loose.front();
        if (c.expected != nullptr) {
            EXPECT_STREQ(extension, c.expected);
        }
    }
}

TEST_F(Files, ExistenceAndSizeLookAtLooseFilesThenTheArchive)
{
    WadFixturePart part;
    // The packed Both.tga has 50 bytes and the loose one has 7, so a size of 7 shows that the
    // loose file wins.
    part.AddFile("Fonts\\Packed.tga", std::string(1234, 'p'));
    part.AddFile("Fonts\\Both.tga", std::string(50, 'p'));
    m_Dir.Write("WADFILE000.WAD", part.Bytes());
    m_Dir.Write("Fonts/Both.tga", std::string(7, 'l'));
    // A directory that carries a file's name.
    std::filesystem::create_directories(m_Dir.Path() / "Fonts/Folder.tga");
    OpenWad(".\\", "WADFILE");

    EXPECT_TRUE(ArchiveFileExists("fonts\\packed.TGA"));
    EXPECT_EQ(ArchiveFileSize("fonts\\packed.TGA"), 1234);
    EXPECT_EQ(ArchiveFileSize("Fonts\\Both.tga"), 7);
    EXPECT_FALSE(ArchiveFileExists("Fonts\\Missing.tga"));
    EXPECT_EQ(ArchiveFileSize("Fonts\\Missing.tga"), 0);
    // A folder of that name is no file.
    EXPECT_FALSE(ArchiveFileExists("Fonts\\Folder.tga"));
    EXPECT_EQ(ArchiveFileSize("Fonts\\Folder.tga"), 0);

    // Data files never come from the archive.
    EXPECT_FALSE(DataFileExists("Fonts\\Packed.tga"));
    EXPECT_TRUE(DataFileExists("Fonts\\Both.tga"));
}

TEST_F(Files, DataFilesOpenByTheProgramsNames)
{
    m_Dir.Write("Data/MyTeam.txt", "0123456789");
    std::filesystem::create_directories(m_Dir.Path() / "Data/Folder");

    EXPECT_TRUE(DataFileExists("DATA\\MYTEAM.TXT"));
    EXPECT_FALSE(DataFileExists("Data\\None.txt"));
    EXPECT_FALSE(DataFileExists("Data\\Folder"));

    // The name is spelled differently from the on-disk "Data/MyTeam.txt" and still opens.
    FILE* f = OpenDataFile("data\\myteam.TXT", "rt");
    ASSERT_NE(f, nullptr);
    char head[4] = {};
    ASSERT_EQ(std::fread(head, 1, 3, f), 3u);
    // DataFileLength reports the whole length, 10, after 3 bytes have been read, and it leaves the
    // read position at 3.
    EXPECT_EQ(DataFileLength(f), 10);
    EXPECT_EQ(std::ftell(f), 3); // position kept
    CloseDataFile(f);

    // A new file is created under the given spelling inside the existing folder.
    f = OpenDataFile("DATA\\NEWS.TXT", "wt");
    ASSERT_NE(f, nullptr);
    std::fputs("x\n", f);
    CloseDataFile(f);
    // The new file goes into the existing "Data" folder rather than a new "DATA" one, yet keeps
    // the caller's spelling "NEWS.TXT".
    EXPECT_TRUE(std::filesystem::exists(m_Dir.Path() / "Data/NEWS.TXT"));

    ReportLog log;
    EXPECT_EQ(OpenDataFile("Data\\None.txt", "rt"), nullptr);
    EXPECT_EQ(OpenDataFile("Data\\Folder", "rt"), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Could not open file Data\\None.txt",
                                                       "Could not open file Data\\Folder"}));
}

TEST_F(Files, BaseDirIsPutInFrontOfEveryName)
{
    m_Dir.Write("Game/Data/X.TXT", "x");
    // The prefix ends in a backslash and is joined in front of every name the functions are given.
    std::strcpy(g_BaseDir, "Game\\");
    EXPECT_TRUE(DataFileExists("Data\\X.TXT"));
    // ArchiveFileExists and LoadWholeFile apply the same prefix as DataFileExists.
    EXPECT_TRUE(ArchiveFileExists("Data\\X.TXT"));
    EXPECT_EQ(Load("Data\\X.TXT"), "x");
    // Clearing the prefix keeps it from leaking into later tests; without it the file is no longer
    // found.
    g_BaseDir[0] = '\0';
    EXPECT_FALSE(DataFileExists("Data\\X.TXT"));
}
