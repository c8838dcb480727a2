/*
 * Tests how the program saves and loads its settings in a registry-style text file. The settings
 * live in globals and in the sound volume; WriteSettings puts them into the file named by an
 * environment variable, and ReadSettings and ReadInstallSettings load them back. The fixture
 * points that variable at a file in a fresh temporary folder, resets every value before and after
 * each test, and collects trace lines so tests can check that no password reaches them. The proxy
 * password is stored as hex bytes protected by a key file that sits beside the settings file. A
 * fault hook lets tests make a write fail partway through.
 */
#include "platform/settings.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The section header that a new file starts with; tests build their files by putting value lines
// under it.
const char kSectionLine[] = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\Tarnwick]";

// Sets an environment variable for the life of the object, then puts the old value back.
class ScopedEnv {
public:
    // Saves any current value before changing it so the destructor can restore it; a null value
    // removes the variable rather than setting it to an empty string.
    ScopedEnv(const char* name, const char* value) : m_Name(name)
    {
        if (const char* old = std::getenv(name)) m_Old = old;
        if (value != nullptr) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // An originally unset variable is unset again, so a test that adds a variable leaves none
    // behind.
    ~ScopedEnv()
    {
        if (m_Old) ::setenv(m_Name.c_str(), m_Old->c_str(), 1);
        else ::unsetenv(m_Name.c_str());
    }

private:
    std::string m_Name;
    // Empty when the variable was unset at construction, which lets the destructor tell that apart
    // from a variable that was set but empty.
    std::optional<std::string> m_Old;
};

// Puts back the start-up values that ExpectDefaults checks, plus model 0, so state from one test
// cannot reach the next.
void ResetToDefaults()
{
    g_Model = 0;
    g_FullScreen = 1;
    g_HelpMode = 1;
    g_ColourDepth32 = 1;
    g_ProxyType = 0;
    g_ProxyHost.clear();
    g_ProxyPort = 0;
    g_ProxyUser.clear();
    g_ProxyPass.clear();
    SetSoundVolume(100);
}

// The settings file in a fresh directory (a folder below it, so writes must make it).
class SettingsTest : public ::testing::Test {
protected:
    // Members are built in declaration order: m_Dir first, then m_File from its path, then m_Env
    // from m_File, so the variable names a file inside the fresh folder before any test body runs.
    // The file itself is not created here.
    SettingsTest()
        : m_File((m_Dir.Path() / "config" / "registry.reg").string()),
          m_Env("TARNWICK_REGISTRY", m_File.c_str())
    {
    }
    void SetUp() override
    {
        ResetToDefaults();
        // Collects each trace line so tests can check that no password text reaches the trace
        // output.
        SetTraceSink([this](TraceKind, const std::string& text) { m_Traces.push_back(text); });
    }
    void TearDown() override
    {
        // The sink is cleared before the fixture goes because the lambda captures this.
        SetTraceSink({});
        ResetToDefaults();
    }

    // The relative path matches m_File, which lies under the same temporary folder.
    void WriteFile(const std::string& contents) { m_Dir.Write("config/registry.reg", contents); }
    // The section line, then the given value lines.
    void WriteSection(const std::string& lines) { WriteFile(std::string(kSectionLine) + "\n" + lines); }
    // Reads the whole file as raw bytes, so exact comparisons see carriage returns and non-ASCII
    // bytes.
    std::string ReadFile() const
    {
        std::ifstream in(m_File, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Substring search over all captured traces, used to show that a secret never appears in them.
    bool AnyTraceContains(const std::string& text) const
    {
        for (const std::string& t : m_Traces)
            if (t.find(text) != std::string::npos) return true;
        return false;
    }

    TempDir m_Dir;
    std::string m_File;
    ScopedEnv m_Env;
    std::vector<std::string> m_Traces;
};

// Checks the values ResetToDefaults sets, except g_Model, and tags each failure with context so a
// loop shows which input broke it.
void ExpectDefaults(const std::string& context)
{
    EXPECT_EQ(g_FullScreen, 1) << context;
    EXPECT_EQ(g_HelpMode, 1) << context;
    EXPECT_EQ(g_ColourDepth32, 1) << context;
    EXPECT_EQ(GetSoundVolume(), 100) << context;
    EXPECT_EQ(g_ProxyType, 0) << context;
    EXPECT_EQ(g_ProxyHost, "") << context;
    EXPECT_EQ(g_ProxyPort, 0) << context;
    EXPECT_EQ(g_ProxyUser, "") << context;
    EXPECT_EQ(g_ProxyPass, "") << context;
}

} // namespace

// Moves each value away from its default, writes, checks the exact line forms, then resets and
// reads back. The dwords trace as 37 to 00000025 and 1080 to 00000438, and ColourDepth 0 is
// written as 16, which is 00000010. Texts escape quotes and backslashes with a backslash, and a
// non-ASCII byte passes through unchanged.
TEST_F(SettingsTest, EveryValueRoundTripsThroughTheFile)
{
    // Holds quotes and a backslash, so the protected form must keep bytes that text escaping would
    // otherwise change.
    const std::string password = "s3cret-Pa55 \"quoted\" \\";
    g_FullScreen = 0;
    g_HelpMode = 0;
    g_ColourDepth32 = 0;
    SetSoundVolume(37);
    g_ProxyType = 2;
    g_ProxyHost = "proxy.example";
    g_ProxyPort = 1080;
    g_ProxyUser = "me \"quoted\" \\ back\xA3";
    g_ProxyPass = password;
    WriteSettings();

    std::string text = ReadFile();
    for (const char* line : {"\"FullScreen\"=dword:00000000\n", "\"HelpMode\"=dword:00000000\n",
                             "\"ColourDepth\"=dword:00000010\n", "\"SoundVolume\"=dword:00000025\n",
                             "\"ProxyType\"=dword:00000002\n", "\"ProxyPort\"=dword:00000438\n",
                             "\"ProxyHost\"=\"proxy.example\"\n",
                             "\"ProxyUser\"=\"me \\\"quoted\\\" \\\\ back\xA3\"\n", "\"ProxyPass\"=hex:"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    // rfind at position 0 checks that the file begins with the section line.
    EXPECT_EQ(text.rfind(kSectionLine, 0), 0u) << text;
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << "the password is never in clear in the file";

    struct stat st;
    // The write makes the key file, readable and writable by its owner only, in the same folder as
    // the settings file.
    ASSERT_EQ(::stat(SettingsKeyFilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(fs::path(SettingsKeyFilePath()).parent_path(), fs::path(m_File).parent_path());

    // Resetting first means the read, not leftover values, must bring each setting back.
    ResetToDefaults();
    ReadSettings();
    EXPECT_EQ(g_FullScreen, 0);
    EXPECT_EQ(g_HelpMode, 0);
    EXPECT_EQ(g_ColourDepth32, 0);
    EXPECT_EQ(GetSoundVolume(), 37);
    EXPECT_EQ(g_ProxyType, 2);
    EXPECT_EQ(g_ProxyHost, "proxy.example");
    EXPECT_EQ(g_ProxyPort, 1080);
    EXPECT_EQ(g_ProxyUser, "me \"quoted\" \\ back\xA3");
    EXPECT_EQ(g_ProxyPass, password);
    EXPECT_FALSE(AnyTraceContains("s3cret"));
}

// With no file, and then with a section that holds no values, reading changes nothing, and
// ReadInstallSettings leaves the working directory alone because no Install Dir is given.
TEST_F(SettingsTest, MissingFileOrValuesLeaveEverythingAsItWas)
{
    std::string before = fs::current_path();
    ReadInstallSettings();
    ReadSettings();
    ExpectDefaults("no file");
    EXPECT_EQ(fs::current_path(), before);

    WriteSection("");
    ReadInstallSettings();
    ReadSettings();
    ExpectDefaults("empty section");
    EXPECT_EQ(g_Model, 0);
    EXPECT_EQ(fs::current_path(), before);
}

// Each line on its own must be rejected and leave every default in place. Dwords need exactly
// eight hex digits and nothing after them. Texts need a closing quote, and backslash-e is not an
// accepted escape. Hex values need comma-separated two-digit bytes. A name without quotes is not a
// value.
TEST_F(SettingsTest, MalformedOrMistypedLinesCountAsMissing)
{
    // 255 characters is one more than the 254 that fit.
    const std::string tooLong(255, 'h');
    const char* lines[] = {
        "\"FullScreen\"=dword:0",                 // not eight digits
        "\"FullScreen\"=dword:0000000g",
        "\"FullScreen\"=dword:000000000",
        "\"FullScreen\"=\"0\"",                   // text where a number belongs
        "\"HelpMode\"=hex:00,00,00,00",
        "\"ColourDepth\"=dword:00000010 junk",
        "\"ProxyType\"=dword:",
        "\"ProxyPort\"=dword(2):00000001",
        "\"ProxyHost\"=\"unterminated",
        "\"ProxyHost\"=\"bad\\escape\"",
        "\"ProxyHost\"=\"a\"b\"",
        "\"ProxyHost\"=hex:41",                   // bytes where a text belongs
        "\"ProxyHost\"=dword:00000001",
        "\"ProxyUser\"=",
        "\"ProxyPass\"=hex:01,02,03",             // not made under our key
        "\"ProxyPass\"=hex:0",
        "\"ProxyPass\"=hex:01,,02",
        "\"ProxyPass\"=hex:01,02,",
        "\"ProxyPass\"=\"\"",
        "ProxyHost=\"no quotes around the name\"",
    };
    for (const char* line : lines) {
        WriteSection(std::string(line) + "\n");
        // Each line starts from the defaults, so an earlier line cannot make this one look
        // rejected.
        ResetToDefaults();
        ReadSettings();
        ExpectDefaults(line);
    }
    // An embedded NUL byte inside the quotes.
    WriteSection(std::string("\"ProxyUser\"=\"with\0nul\"\n", 23));
    ReadSettings();
    ExpectDefaults("NUL in a text");
    // A text longer than 254 characters does not fit and is ignored.
    WriteSection("\"ProxyHost\"=\"" + tooLong + "\"\n");
    ReadSettings();
    ExpectDefaults("255 characters");
    // 254 characters, the longest text accepted, is kept.
    WriteSection("\"ProxyHost\"=\"" + tooLong.substr(1) + "\"\n");
    ReadSettings();
    EXPECT_EQ(g_ProxyHost, tooLong.substr(1));
}

// ReadInstallSettings matches the Model text by case-sensitive substring. Int gives 1, otherwise
// Dld gives 2, otherwise Mag gives 3, and anything else gives 0. Int is checked first, so both
// IntDld and DldInt give 1, and Dld beats Mag in MagDld.
TEST_F(SettingsTest, ModelIsChosenBySubstringInOrder)
{
    struct Case { const char* model; int expected; } cases[] = {
        {"Retail", 0}, {"Int", 1}, {"IntDld", 1}, {"DldInt", 1}, {"Dld", 2}, {"MagDld", 2},
        {"Mag", 3}, {"int dld mag", 0}, {"International", 1}, {"", 0}, {"xxDldyy", 2},
    };
    for (const Case& c : cases) {
        WriteSection(std::string("\"Model\"=\"") + c.model + "\"\n");
        // 7 is a value that no case yields, so each read must set g_Model itself.
        g_Model = 7;
        ReadInstallSettings();
        EXPECT_EQ(g_Model, c.expected) << c.model;
    }
    WriteSection("\"FullScreen\"=dword:00000000\n");
    g_Model = 7;
    ReadInstallSettings();
    EXPECT_EQ(g_Model, 0) << "a missing Model gives 0";
}

// The Install Dir text is unescaped and becomes the working directory; quotes in the folder name
// make the unescaping matter.
TEST_F(SettingsTest, InstallDirBecomesTheCurrentDirectory)
{
    fs::path game = m_Dir.Path() / "my \"game\"";
    fs::create_directories(game);
    std::string escaped;
    // Escapes quotes and backslashes with a backslash, as the file format expects.
    for (char c : game.string()) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    WriteSection("\"Install Dir\"=\"" + escaped + "\"\n\"Model\"=\"Retail\"\n");
    ReadInstallSettings();
    // The working directory is reported as a resolved path, so the expected path is resolved too.
    EXPECT_EQ(fs::current_path(), fs::canonical(game));

    // The settings file is still found after the directory change.
    fs::current_path(m_Dir.Path());
    // A folder that does not exist cannot be entered, so the working directory must stay where it
    // was.
    WriteSection("\"Install Dir\"=\"" + (m_Dir.Path() / "missing").string() + "\"\n");
    ReadInstallSettings();
    EXPECT_EQ(fs::current_path(), m_Dir.Path()) << "an unusable install directory changes nothing";
}

// ColourDepth 24 (0x18), 32 (0x20) and 0 all set the 32-bit choice and are written back as 32;
// among these cases only 16 gives the 16-bit choice.
TEST_F(SettingsTest, NumbersAreNormalisedWhenReadAndWritten)
{
    struct Case { const char* value; int colourDepth32; const char* written; } cases[] = {
        {"00000018", 1, "00000020"}, // 24 is the 32-bit choice and written back as 32
        {"00000010", 0, "00000010"},
        {"00000020", 1, "00000020"},
        {"00000000", 1, "00000020"},
    };
    for (const Case& c : cases) {
        WriteSection(std::string("\"ColourDepth\"=dword:") + c.value + "\n");
        ResetToDefaults();
        ReadSettings();
        EXPECT_EQ(g_ColourDepth32, c.colourDepth32) << c.value;
        WriteSettings();
        EXPECT_NE(ReadFile().find(std::string("\"ColourDepth\"=dword:") + c.written), std::string::npos) << c.value;
    }

    // FullScreen and HelpMode turn any nonzero value, 5 or ffffffff, into 1.
    WriteSection("\"FullScreen\"=dword:00000005\n\"HelpMode\"=dword:ffffffff\n\"ProxyPort\"=dword:ffffffff\n");
    g_FullScreen = 0;
    g_HelpMode = 0;
    ReadSettings();
    EXPECT_EQ(g_FullScreen, 1);
    EXPECT_EQ(g_HelpMode, 1);
    // ffffffff read into a signed int is -1, and it is written back as the same eight digits.
    EXPECT_EQ(g_ProxyPort, -1);
    WriteSettings();
    EXPECT_NE(ReadFile().find("\"FullScreen\"=dword:00000001\n"), std::string::npos);
    EXPECT_NE(ReadFile().find("\"ProxyPort\"=dword:ffffffff\n"), std::string::npos);
}

// The volume is clamped to 0 to 100: 0x10 gives 16, 0xc8 (200) gives 100, and ffffffff (-1) gives
// 0. With g_Model 2 the volume line is neither read nor rewritten.
TEST_F(SettingsTest, SoundVolumeIsClampedAndSkippedInTheEditionWithoutSound)
{
    struct Case { const char* value; int volume; } cases[] = {
        {"00000010", 16}, {"000000c8", 100}, {"ffffffff", 0}, {"00000000", 0},
    };
    for (const Case& c : cases) {
        WriteSection(std::string("\"SoundVolume\"=dword:") + c.value + "\n");
        SetSoundVolume(50);
        ReadSettings();
        EXPECT_EQ(GetSoundVolume(), c.volume) << c.value;
    }

    g_Model = 2;
    WriteSection("\"SoundVolume\"=dword:00000010\n");
    SetSoundVolume(50);
    ReadSettings();
    EXPECT_EQ(GetSoundVolume(), 50);
    WriteSettings();
    // The write leaves the existing line untouched, so it still says 16 and not 50.
    EXPECT_NE(ReadFile().find("\"SoundVolume\"=dword:00000010\n"), std::string::npos) << "left as it was";
}

// An empty quoted text counts as missing, so the value set before the read stays.
TEST_F(SettingsTest, EmptyTextsKeepThePreviousValue)
{
    g_ProxyHost = "previous.example";
    g_ProxyUser = "previous user";
    WriteSection("\"ProxyHost\"=\"\"\n\"ProxyUser\"=\"\"\n");
    ReadSettings();
    EXPECT_EQ(g_ProxyHost, "previous.example");
    EXPECT_EQ(g_ProxyUser, "previous user");
}

// A password stored as plain text is still read, and the next write replaces it with hex bytes
// that read back to the same password.
TEST_F(SettingsTest, TextProxyPassIsTakenAndReplacedByTheProtectedForm)
{
    WriteSection("\"ProxyPass\"=\"legacy-pw\"\n\"ProxyHost\"=\"p.example\"\n");
    ReadSettings();
    EXPECT_EQ(g_ProxyPass, "legacy-pw");

    WriteSettings();
    std::string text = ReadFile();
    EXPECT_EQ(text.find("legacy-pw"), std::string::npos) << text;
    EXPECT_NE(text.find("\"ProxyPass\"=hex:"), std::string::npos) << text;

    g_ProxyPass.clear();
    ReadSettings();
    EXPECT_EQ(g_ProxyPass, "legacy-pw");
    EXPECT_FALSE(AnyTraceContains("legacy-pw"));
}

// Protected bytes that do not open under the current key count as missing and leave the password
// empty.
TEST_F(SettingsTest, ProxyPassUnderAnotherKeyOrTamperedCountsAsMissing)
{
    g_ProxyPass = "pw-one";
    WriteSettings();
    std::string text = ReadFile();

    // A flipped byte in the box.
    size_t at = text.find("\"ProxyPass\"=hex:") + 16 + 3 * 30;
    std::string tampered = text;
    // Switches that digit between 0 and 1, so the byte changes whatever it held.
    tampered[at] = tampered[at] == '0' ? '1' : '0';
    WriteFile(tampered);
    g_ProxyPass.clear();
    ReadSettings();
    EXPECT_EQ(g_ProxyPass, "");

    // Another key: the one made for a settings file in another folder.
    WriteFile(text);
    g_ProxyPass = "pw-two";
    // Pointing the variable at another file makes this write create a key beside that file,
    // directly in m_Dir.
    fs::path other = m_Dir.Path() / "other.reg";
    {
        ScopedEnv env("TARNWICK_REGISTRY", other.c_str());
        WriteSettings();
    }
    // Copying that key over the right one leaves a key that did not protect this file's bytes.
    fs::copy_file(m_Dir.Path() / "tarnwick.key", SettingsKeyFilePath(), fs::copy_options::overwrite_existing);
    g_ProxyPass.clear();
    ReadSettings();
    EXPECT_EQ(g_ProxyPass, "");

    // No key at all.
    fs::remove(SettingsKeyFilePath());
    ReadSettings();
    EXPECT_EQ(g_ProxyPass, "");

    // An empty password needs no protection and reads as missing.
    g_ProxyPass.clear();
    // An empty password is written as hex: with no bytes, and reading that keeps the earlier
    // value, as empty texts do.
    WriteSettings();
    EXPECT_NE(ReadFile().find("\"ProxyPass\"=hex:\n"), std::string::npos);
    g_ProxyPass = "kept";
    ReadSettings();
    EXPECT_EQ(g_ProxyPass, "kept");
}

// Writing replaces only the known names under the section, matching names and the section header
// without regard to case. It keeps every other line in place, appends the missing names at the end
// of the section and turns CRLF into LF. When a name appears twice, the read takes the last line,
// while the write replaces the first and drops the later ones.
TEST_F(SettingsTest, WritingReplacesItsLinesAndKeepsEveryOtherLine)
{
    WriteFile("Windows Registry Editor Version 5.00\r\n"
              "\r\n"
              "; made by hand\r\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\tarnwick]\r\n"
              "\"Install Dir\"=\"/opt/game\"\r\n"
              "\"model\"=\"Retail\"\r\n"
              "\"fullscreen\"=dword:00000001\r\n"
              "\"Custom\"=\"keep me\"\r\n"
              "this line is not a value\r\n"
              "\"HelpMode\"=dword:00000001\r\n"
              "\"HelpMode\"=dword:00000000\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Other]\r\n"
              "\"FullScreen\"=dword:00000007\r\n");
    ReadSettings();
    EXPECT_EQ(g_HelpMode, 0) << "the last line of a name counts";

    g_FullScreen = 0;
    g_HelpMode = 1;
    g_ProxyHost = "h";
    WriteSettings();
    EXPECT_EQ(ReadFile(),
              "Windows Registry Editor Version 5.00\n"
              "\n"
              "; made by hand\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\tarnwick]\n"
              "\"Install Dir\"=\"/opt/game\"\n"
              "\"model\"=\"Retail\"\n"
              "\"FullScreen\"=dword:00000000\n"
              "\"Custom\"=\"keep me\"\n"
              "this line is not a value\n"
              "\"HelpMode\"=dword:00000001\n"
              "\"ColourDepth\"=dword:00000020\n"
              "\"SoundVolume\"=dword:00000064\n"
              "\"ProxyType\"=dword:00000000\n"
              "\"ProxyPort\"=dword:00000000\n"
              "\"ProxyHost\"=\"h\"\n"
              "\"ProxyUser\"=\"\"\n"
              "\"ProxyPass\"=hex:\n"
              "\n"
              "[HKEY_CURRENT_USER\\Other]\n"
              "\"FullScreen\"=dword:00000007\n");

    // Only the settings file and its key remain: no temporary file is left behind.
    std::vector<std::string> names;
    // With a single expected entry, the unspecified order of directory_iterator does not matter.
    for (const auto& e : fs::directory_iterator(fs::path(m_File).parent_path()))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"registry.reg"});
}

// With no file present, the write starts it with the section line. A text that holds a line break
// is left out entirely, so it cannot add a line such as Install Dir.
TEST_F(SettingsTest, NewFileGetsTheSectionAndTextsCannotAddLines)
{
    g_ProxyHost = "evil\n\"Install Dir\"=\"/tmp\"";
    g_ProxyUser = "user";
    WriteSettings();
    std::string text = ReadFile();
    EXPECT_EQ(text.rfind(std::string(kSectionLine) + "\n\"FullScreen\"=dword:00000001\n", 0), 0u) << text;
    EXPECT_EQ(text.find("Install Dir"), std::string::npos) << text;
    EXPECT_EQ(text.find("ProxyHost"), std::string::npos) << "a text with a line break is not written";

    struct stat st;
    ASSERT_EQ(::stat(m_File.c_str(), &st), 0);
    // The group and other permission bits must be clear.
    EXPECT_EQ(st.st_mode & 077, 0u) << "a new settings file is the user's own";
}

// When the path is a directory the file cannot be read, so the write gives up instead of replacing
// it, and the read that follows changes nothing.
TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverOverwritten)
{
    fs::create_directories(m_File); // a directory where the file should be
    g_FullScreen = 0;
    WriteSettings();
    EXPECT_TRUE(fs::is_directory(m_File));
    ReadSettings();
    EXPECT_EQ(g_FullScreen, 0);
}

// A nonempty registry variable wins. Otherwise an absolute XDG_CONFIG_HOME gives a folder under
// it, and failing that the path is under HOME/.config. An empty or relative XDG_CONFIG_HOME falls
// through to HOME.
TEST(SettingsFilePath, ComesFromTheEnvironment)
{
    struct Case { const char* registry; const char* xdg; const char* home; const char* expected; } cases[] = {
        {"/etc/x/my.reg", "/xdg", "/home/me", "/etc/x/my.reg"},
        {nullptr, "/xdg", "/home/me", "/xdg/tarnwick/registry.reg"},
        {"", "/xdg", "/home/me", "/xdg/tarnwick/registry.reg"},
        {nullptr, nullptr, "/home/me", "/home/me/.config/tarnwick/registry.reg"},
        {nullptr, "", "/home/me", "/home/me/.config/tarnwick/registry.reg"},
        {nullptr, "relative", "/home/me", "/home/me/.config/tarnwick/registry.reg"},
    };
    for (const Case& c : cases) {
        ScopedEnv r("TARNWICK_REGISTRY", c.registry);
        ScopedEnv x("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv h("HOME", c.home);
        EXPECT_EQ(SettingsFilePath(), c.expected);
    }
    ScopedEnv r("TARNWICK_REGISTRY", "/etc/x/my.reg");
    // The key file sits beside the settings file, whatever the settings file is called.
    EXPECT_EQ(SettingsKeyFilePath(), "/etc/x/tarnwick.key");

    // A relative name stays tied to the directory the program started in.
    ScopedEnv rel("TARNWICK_REGISTRY", "sub/my.reg");
    std::string first = SettingsFilePath();
    EXPECT_TRUE(fs::path(first).is_absolute()) << first;
    // Even with a new temporary folder created, a second call must give the same absolute path as
    // the first.
    TempDir elsewhere;
    EXPECT_EQ(SettingsFilePath(), first);
}

// Each fault must leave the old file byte for byte and no temporary file in the folder. The fault
// is cleared right after the write so later writes are not affected.
TEST_F(SettingsTest, AFailedWriteFlushOrRenameKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    const std::string old = std::string(kSectionLine) + "\n\"FullScreen\"=dword:00000001\n\"Custom\"=\"keep\"\n";
    for (SettingsWriteFault fault :
         {SettingsWriteFault::Write, SettingsWriteFault::Flush, SettingsWriteFault::Rename}) {
        // Tags any failure with the fault being tested.
        SCOPED_TRACE(static_cast<int>(fault));
        WriteFile(old);
        g_FullScreen = 0;
        SetSettingsWriteFaultForTests(fault);
        WriteSettings();
        SetSettingsWriteFaultForTests(SettingsWriteFault::None);
        EXPECT_EQ(ReadFile(), old);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(fs::path(m_File).parent_path()))
            names.push_back(e.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"registry.reg"});
    }
    WriteSettings(); // and without a fault the same write goes through
    EXPECT_NE(ReadFile().find("\"FullScreen\"=dword:00000000\n"), std::string::npos);
}

// A rewrite keeps the file's existing 0640 mode. When the settings path is a symbolic link, the
// new contents go to the link's target and the link itself stays.
TEST_F(SettingsTest, TheFilesModeIsKeptAndALinkIsWrittenThroughToItsTarget)
{
    WriteSection("\"Custom\"=\"keep\"\n");
    ASSERT_EQ(::chmod(m_File.c_str(), 0640), 0);
    g_FullScreen = 0;
    WriteSettings();
    struct stat st;
    ASSERT_EQ(::stat(m_File.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(ReadFile().find("\"FullScreen\"=dword:00000000\n"), std::string::npos);

    // The settings file as a link to a file elsewhere: the link stays, the target changes.
    const fs::path target = m_Dir.Path() / "elsewhere.reg";
    fs::rename(m_File, target);
    fs::create_symlink(target, m_File);
    g_FullScreen = 1;
    WriteSettings();
    EXPECT_TRUE(fs::is_symlink(m_File));
    EXPECT_EQ(fs::read_symlink(m_File), target);
    std::ifstream in(target, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("\"FullScreen\"=dword:00000001\n"), std::string::npos) << written;
    EXPECT_NE(written.find("\"Custom\"=\"keep\"\n"), std::string::npos) << written;
}

// With a directory where the key file should be, the password cannot be protected. It is then
// written as hex: with no bytes, and neither the old nor the new password appears in the file or
// the traces.
TEST_F(SettingsTest, AKeyFileThatCannotBeWrittenNeverLeadsToAClearProxyPass)
{
    // A directory where the key file belongs: no key can be made (permissions would not
    // stop the tests, which run as root).
    fs::create_directories(SettingsKeyFilePath());
    WriteSection("\"ProxyPass\"=\"legacy-pw\"\n");
    ReadSettings();
    ASSERT_EQ(g_ProxyPass, "legacy-pw");
    g_ProxyPass = "new-pw";
    WriteSettings();
    const std::string text = ReadFile();
    EXPECT_EQ(text.find("legacy-pw"), std::string::npos) << text;
    EXPECT_EQ(text.find("new-pw"), std::string::npos) << text;
    EXPECT_NE(text.find("\"ProxyPass\"=hex:\n"), std::string::npos) << text;
    EXPECT_FALSE(AnyTraceContains("new-pw"));
}
