// The game directory that the build assembles: every made font, picture, sound and movie is
// read back through the client's own loaders (or the libraries its layers stand on).
#include "platform/files.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "platform/wad_archive.h"
#include "support/file_bytes.h"
#include "support/picture_files.h"
#include "support/report_log.h"
#include "support/temp_dir.h"
#include "data/lookup.h"
#include "screens/shared/shirt_picture.h"
#include "ui/fe_graphic.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string kGameDir = std::string(TARNWICK_BINARY_DIR) + "/game";
const std::string kStageDir = std::string(TARNWICK_BINARY_DIR) + "/asset-stage/wad";
const std::string kMetaDir = std::string(TARNWICK_BINARY_DIR) + "/asset-stage/meta";

std::string OnDisk(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

std::string WithBackslashes(std::string name)
{
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// The build's index of what it made: one "kind name [details]" line per file.
std::vector<std::vector<std::string>> Index(const std::string& kind)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(kMetaDir + "/asset-index.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string w; words >> w;) row.push_back(w);
        if (!row.empty() && row[0] == kind) rows.emplace_back(row.begin() + 1, row.end());
    }
    return rows;
}

// A picture row is the name, which may hold blanks, then width and height.
std::string PictureName(const std::vector<std::string>& row)
{
    std::string name = row[0];
    for (size_t i = 1; i + 2 < row.size(); ++i) name += " " + row[i];
    return name;
}

// The format a picture should load as, read from the staged file's own bytes: a bitmap is
// 24-bit; a Targa with any pixel that is not fully opaque is premultiplied, else plain 32-bit.
int ExpectedFormat(const std::string& upperExt, const std::string& bytes)
{
    if (upperExt == ".BMP") return kFormatBGR24;
    if (bytes.size() < 18 || bytes[2] != 2) {
        ADD_FAILURE() << "not an uncompressed Targa";
        return -1;
    }
    const int bits = static_cast<unsigned char>(bytes[16]);
    if (bits != 32) return kFormatBGRA32;
    const size_t start = 18 + static_cast<unsigned char>(bytes[0]);
    const size_t pixels = size_t(static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8) *
                          size_t(static_cast<unsigned char>(bytes[14]) | static_cast<unsigned char>(bytes[15]) << 8);
    if (bytes.size() < start + pixels * 4) {
        ADD_FAILURE() << "Targa shorter than its pixels";
        return -1;
    }
    for (size_t i = 0; i < pixels; ++i)
        if (static_cast<unsigned char>(bytes[start + i * 4 + 3]) != 255) return kFormatPremul32;
    return kFormatBGRA32;
}

// Names of the files packed into the archive, with "\" separators.
std::vector<std::string> PackedNames()
{
    std::vector<std::string> names;
    std::ifstream in(kMetaDir + "/wad-files.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(WithBackslashes(line));
    return names;
}

std::string SurfacePixels(const CSurface& s)
{
    std::string bytes;
    const size_t row = size_t(s.GetWidth()) * size_t(BytesPerPixel(s.GetFormat()));
    for (int y = 0; y < s.GetHeight(); ++y) bytes.append(reinterpret_cast<const char*>(s.GetRow(y)), row);
    return bytes;
}

// The string literals of a C++ source, with their escapes undone, each with whether the code
// goes on with "+" after it (the start of a name made at run time).
struct Literal {
    std::string text;
    bool extended = false;
};

std::vector<Literal> StringLiterals(const std::string& code)
{
    std::vector<Literal> out;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
            if (i == std::string::npos) break;
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (code[i] == '\'') {
            // A character literal ('"', '\\', or a digit separator): skip to its end.
            for (++i; i < code.size() && code[i] != '\'' && code[i] != '\n'; ++i)
                if (code[i] == '\\') ++i;
        } else if (code[i] == '"') {
            Literal literal;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\' && i + 1 < code.size()) ++i;
                literal.text += code[i];
            }
            size_t next = code.find_first_not_of(" \t\r\n", i + 1);
            literal.extended = next != std::string::npos && code[next] == '+';
            out.push_back(literal);
        }
    }
    return out;
}

// Picture names the client's code spells out: a literal (or its part after "=" in an event
// text such as "ChangeGraphic=...") that is a folder and a name, "generic\\scroll_up", and is
// neither a data, font, sound or movie file nor the start of a name made at run time; and the
// base names it looks up itself by FindImageFile.
std::map<std::string, std::string> PictureNamesInTheCode()
{
    static const std::regex kFolderName(R"((?:^|=)([A-Za-z][A-Za-z0-9_]*(?:\\[A-Za-z0-9_ \-]+)+)$)");
    const std::set<std::string> notPictures = {"data", "fonts", "layout", "sounds", "movies", "lomovies"};
    std::map<std::string, std::string> names;  // name -> where
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TARNWICK_SOURCE_DIR) / "src")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string code = ReadFileBytes(entry.path().string());
        const std::string where = entry.path().filename().string();
        for (const Literal& literal : StringLiterals(code)) {
            std::smatch m;
            if (literal.extended || literal.text.find('\\') == std::string::npos ||
                !std::regex_search(literal.text, m, kFolderName))
                continue;
            const std::string name = m[1];
            std::string folder = name.substr(0, name.find('\\'));
            std::transform(folder.begin(), folder.end(), folder.begin(), ::tolower);
            if (notPictures.count(folder) == 0 && folder.rfind("hkey_", 0) != 0) names.emplace(name, where);
        }
        const std::string lookUp = "FindImageFile(\"";
        for (size_t at = code.find(lookUp); at != std::string::npos; at = code.find(lookUp, at + 1)) {
            const size_t start = at + lookUp.size();
            const std::string name = code.substr(start, code.find('"', start) - start);
            if (name.find('\\') == std::string::npos) names.emplace(name, where);
        }
    }
    return names;
}

// The pictures the built layouts name ("GRAPHIC=...").
std::map<std::string, std::string> PictureNamesInTheLayouts()
{
    static const std::regex kGraphic(R"((?:^|,)GRAPHIC=([^,\r\n]+))");
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::directory_iterator(kGameDir + "/Layout")) {
        const std::string text = ReadFileBytes(entry.path().string());
        for (std::sregex_iterator it(text.begin(), text.end(), kGraphic), end; it != end; ++it)
            names.emplace((*it)[1], "Layout/" + entry.path().filename().string());
    }
    return names;
}

class Assets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(kGameDir + "/WADFILE000.WAD")) << "the game directory has not been built";
    }
    void TearDown() override
    {
        OpenWad(".\\", "NOSUCHPART");
        g_FontCache.clear();
    }
    TempDir m_Dir; // current directory: no loose files unless a test writes them
};

} // namespace

TEST_F(Assets, EveryFontSheetLoadsWithAllGlyphsAtTheirWidths)
{
    OpenWad(kGameDir.c_str(), "WADFILE");
    const auto fonts = Index("font");
    ASSERT_GE(fonts.size(), 5u);
    const std::string set = kDefaultCharacterSet;
    for (const auto& row : fonts) {
        const std::string& name = row[0];
        SCOPED_TRACE(name);
        // The maker's own record of each glyph's width and the line height.
        std::ifstream metrics(row[1]);
        std::string word;
        int height = 0;
        metrics >> word >> height >> word;
        std::vector<int> widths;
        for (int w; metrics >> w;) widths.push_back(w);
        ASSERT_EQ(widths.size(), set.size());

        g_FontCache.erase(name);
        CFont* font = GetFont(name);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->GetCharacterCount(), 94);
        EXPECT_EQ(font->GetHeight(), height);
        EXPECT_EQ(font->GetFormat(), kFormatPremul32);
        for (size_t i = 0; i < set.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(set[i]);
            EXPECT_GT(font->GetGlyphWidth(c), 0) << "character " << int(c);
            EXPECT_EQ(font->GetGlyphWidth(c), widths[i]) << "character " << int(c);
        }
        // Text on the bare sheet, without the face's metrics, measures as its glyphs: nothing
        // was split or merged.
        m_Dir.Write("Fonts/Bare" + name + ".tga", ReadFileBytes(kStageDir + "/Fonts/" + name + ".tga"));
        CFont bare;
        bare.Load("Bare" + name, kDefaultCharacterSet);
        ASSERT_FALSE(bare.HasFaceMetrics());
        int w = 0, h = 0;
        bare.MeasureText(&w, &h, "\"A\"", 0, 0);
        EXPECT_EQ(w, 2 * widths[set.size() - 1] + widths[0]);
        EXPECT_EQ(h, height);
    }
}

// One face of the font manifest opened with FreeType as the maker renders it: the face's own
// word of what a letter advances and how a pair kerns.
class Face {
public:
    Face(const std::string& file, int pixelSize, bool mono) : m_Mono(mono)
    {
        if (FT_Init_FreeType(&m_Library) != 0) return;
        const std::string path = std::string(TARNWICK_FACE_DIR) + "/" + file;
        if (FT_New_Face(m_Library, path.c_str(), 0, &m_Face) != 0) m_Face = nullptr;
        if (m_Face != nullptr && FT_Set_Pixel_Sizes(m_Face, 0, FT_UInt(pixelSize)) != 0) m_Face = nullptr;
    }
    ~Face()
    {
        if (m_Face != nullptr) FT_Done_Face(m_Face);
        if (m_Library != nullptr) FT_Done_FreeType(m_Library);
    }
    bool Opened() const { return m_Face != nullptr; }
    int Advance(char c) const
    {
        const FT_Int32 flags = FT_LOAD_RENDER | (m_Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
        if (FT_Load_Char(m_Face, static_cast<unsigned char>(c), flags) != 0) return -1000;
        return int((m_Face->glyph->advance.x + 32) >> 6);
    }
    int Kerning(char a, char b) const
    {
        if (!FT_HAS_KERNING(m_Face)) return 0;
        FT_Vector k{};
        FT_Get_Kerning(m_Face, FT_Get_Char_Index(m_Face, static_cast<unsigned char>(a)),
                       FT_Get_Char_Index(m_Face, static_cast<unsigned char>(b)), FT_KERNING_DEFAULT, &k);
        return int((k.x + 32) >> 6);
    }

private:
    bool m_Mono;
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
};

TEST_F(Assets, EveryFontAdvancesAsItsFaceAndPartsWordsByAThirdOfAnEm)
{
    OpenWad(kGameDir.c_str(), "WADFILE");
    std::ifstream manifest(std::string(TARNWICK_SOURCE_DIR) + "/assets/fonts.txt");
    int fonts = 0;
    bool someKerning = false;
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream words(line);
        std::string name, file, option;
        int size = 0;
        if (!(words >> name) || name[0] == '#' || !(words >> file >> size)) continue;
        words >> option;
        SCOPED_TRACE(name);
        ++fonts;
        const Face face(file, size, option == "render=mono");
        ASSERT_TRUE(face.Opened());
        g_FontCache.erase(name);
        CFont* font = GetFont(name);
        ASSERT_NE(font, nullptr);
        const auto width = [&](const char* text, int spacing) {
            int w = 0, h = 0;
            font->MeasureText(&w, &h, text, spacing, 0);
            return w;
        };
        // Pairs the serif faces kern, pairs they do not, and letters of uneven ink.
        static const char* const kPairs[] = {"ab", "AV", "To", "Fa", "LT", "Yo", "fe", "rv", "il", "ST", "Cu", "11"};
        for (const char* pair : kPairs)
            for (int spacing : {0, 1, 2}) {
                const int expected = face.Advance(pair[0]) + face.Kerning(pair[0], pair[1]);
                someKerning = someKerning || face.Kerning(pair[0], pair[1]) != 0;
                EXPECT_EQ(width(pair, spacing) - width(pair + 1, spacing), expected)
                    << pair << " at spacing " << spacing;
            }
        const int space = width("a b", 1) - width("ab", 1) + face.Kerning('a', 'b');
        EXPECT_GE(3 * space, size) << "word space " << space;
    }
    EXPECT_GE(fonts, 5);
    EXPECT_TRUE(someKerning) << "no face kerned any pair: the check of kerning checked nothing";
}

// Every text drawn into a made picture (captions, column headings, labels) lies inside the
// picture's frame, and texts that share a line stand apart by at least half a line height, so
// that two headings never read as one word and a caption never runs off its button.
TEST_F(Assets, PictureTextsStayInsideTheirFrameAndApart)
{
    const auto rows = Index("texts");
    ASSERT_GE(rows.size(), 20u);
    std::ostringstream faults;
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 5u);
        const int width = std::stoi(row[1]), height = std::stoi(row[2]), frame = std::stoi(row[3]);
        std::string name = row[4];
        for (size_t i = 5; i < row.size(); ++i) name += " " + row[i];
        struct Box {
            int left, top, right, bottom;
            std::string text;
        };
        std::vector<Box> boxes;
        std::ifstream in(row[0]);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            Box b;
            words >> b.left >> b.top >> b.right >> b.bottom;
            std::getline(words >> std::ws, b.text);
            boxes.push_back(b);
        }
        EXPECT_FALSE(boxes.empty()) << name << " draws no text";
        for (const Box& b : boxes) {
            if (b.left < frame || b.right > width - frame || b.top < 0 || b.bottom > height)
                faults << name << ": \"" << b.text << "\" over " << b.left << ".." << b.right << " x " << b.top << ".."
                       << b.bottom << " in " << width << " x " << height << " framed by " << frame << "\n";
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = 0; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                if (i == j || a.left > b.left || a.bottom <= b.top || b.bottom <= a.top) continue;
                const int gap = b.left - a.right;
                if (gap < (a.bottom - a.top) / 2)
                    faults << name << ": \"" << a.text << "\" and \"" << b.text << "\" stand " << gap << " px apart\n";
            }
    }
    EXPECT_EQ(faults.str(), "");
}

TEST_F(Assets, EveryPictureLoadsFromTheArchiveAndAsALooseFile)
{
    const auto pictures = Index("picture");
    ASSERT_GE(pictures.size(), 40u);

    for (const auto& row : pictures) {
        const std::string name = PictureName(row);
        SCOPED_TRACE(name);
        const int width = std::stoi(row[row.size() - 2]);
        const int height = std::stoi(row[row.size() - 1]);
        const std::string base = name.substr(0, name.rfind('.'));
        std::string upperExt = name.substr(name.rfind('.'));
        std::transform(upperExt.begin(), upperExt.end(), upperExt.begin(), ::toupper);

        // From the archive, found by its base name as widgets find pictures.
        OpenWad(kGameDir.c_str(), "WADFILE");
        char ext[8] = "";
        ASSERT_TRUE(FindImageFile(base.c_str(), ext));
        EXPECT_STREQ(ext, upperExt.c_str());
        CSurface packed;
        packed.LoadImageFile((base + ext).c_str());
        ASSERT_EQ(packed.GetWidth(), width);
        ASSERT_EQ(packed.GetHeight(), height);
        const std::string staged = ReadFileBytes(kStageDir + "/" + OnDisk(name));
        EXPECT_EQ(packed.GetFormat(), ExpectedFormat(upperExt, staged));

        // The same file loose on disk, with no archive open.
        OpenWad(".\\", "NOSUCHPART");
        m_Dir.Write(OnDisk(name), staged);
        CSurface loose;
        loose.LoadImageFile(name.c_str());
        ASSERT_EQ(loose.GetWidth(), width);
        EXPECT_EQ(loose.GetFormat(), packed.GetFormat());
        EXPECT_TRUE(SurfacePixels(loose) == SurfacePixels(packed));
    }
}

// Every picture the code or a layout names, and every club's shirt of the lookup tables, is
// found by the widgets' own loader in the built game directory: a missing one would be drawn
// as the stand-in picture.
TEST_F(Assets, EveryPictureTheClientNamesIsInTheGameDirectory)
{
    OpenWad(kGameDir.c_str(), "WADFILE");
    CFEGraphic missing;
    missing.Load("generic\\no such picture");
    const CSurface* standIn = missing.GetFrame(0, 0);
    ASSERT_NE(standIn, nullptr) << "the stand-in picture itself is missing";
    ASSERT_NE(standIn->GetPixels(), nullptr);

    std::map<std::string, std::string> names = PictureNamesInTheCode();
    // Names the scan must see, or it has stopped reading the code.
    for (const char* known : {"kelvor", "generic\\hand_cursor", "generic\\animball", "shirts\\invisible"})
        EXPECT_EQ(names.count(known), 1u) << known;
    const auto layouts = PictureNamesInTheLayouts();
    EXPECT_GE(layouts.size(), 100u);
    names.insert(layouts.begin(), layouts.end());
    // The frame shows the shirts of any club of the sample world, which is English.
    ParseTeamNames(ReadFileBytes(kGameDir + "/Data/TEAMID.TXT"));
    ASSERT_FALSE(g_TeamNames.empty());
    for (const auto& [id, club] : g_TeamNames)
        for (const char* kit : {"_Home", "_Away", "_home", "_away"})
            names.emplace(ShirtPictureName("EN", club, kit), "Data/TEAMID.TXT");
    ClearLookupTables();

    for (const auto& [name, where] : names) {
        if (name == "generic\\nographic") continue;
        CFEGraphic picture;
        picture.Load(name);
        const CSurface* shown = picture.GetFrame(0, 0);
        EXPECT_TRUE(shown != nullptr && shown != standIn && shown->GetPixels() != nullptr)
            << name << " (named in " << where << ") is not in the game directory";
    }

    // The pictures that animate or change under the pointer have their other frames and looks.
    CFEGraphic ball;
    ball.Load("generic\\animball");
    EXPECT_GE(ball.GetFrameCount(0), 2);
    CFEGraphic button;
    button.Load("generic\\MainMenuButton");
    EXPECT_NE(button.GetFrame(1, 0), button.GetFrame(0, 0)) << "the pointed-at look";
    EXPECT_NE(button.GetFrame(2, 0), button.GetFrame(0, 0)) << "the pressed look";
}

TEST_F(Assets, SomePicturesAreSeeThroughAndTheLoadingPictureIsNot)
{
    OpenWad(kGameDir.c_str(), "WADFILE");
    // The pointer and the ball are drawn over whatever lies behind them.
    for (const char* name : {"generic\\hand_cursor.TGA", "generic\\animball_3.TGA"}) {
        CSurface s;
        s.LoadImageFile(name);
        EXPECT_EQ(s.GetFormat(), kFormatPremul32) << name;
        // The pointer's hot spot is its top-left pixel, which must be visible.
        if (std::strstr(name, "hand_cursor") != nullptr) {
            EXPECT_NE(s.GetRow(0)[3], 255);
        }
    }
    char ext[8] = "";
    ASSERT_TRUE(FindImageFile("kelvor", ext));
    CSurface loading;
    loading.LoadImageFile((std::string("kelvor") + ext).c_str());
    EXPECT_EQ(loading.GetWidth(), 800);
    EXPECT_EQ(loading.GetHeight(), 600);
    EXPECT_FALSE(loading.HasAlpha());
}

// The chat boxes' send button carries a caption the code writes in a white face, so every
// look of the button must be dark enough under it: at least the 4.5 : 1 contrast that text
// needs to be read.
TEST_F(Assets, CaptionsTheCodeWritesInWhiteReadOnTheirButtons)
{
    OpenWad(kGameDir.c_str(), "WADFILE");
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    for (const char* button : {"chat\\send_button"}) {
        for (const char* look : {"", "_OVER", "_DOWN"}) {
            const std::string name = std::string(button) + look;
            SCOPED_TRACE(name);
            char ext[8] = "";
            ASSERT_TRUE(FindImageFile(name.c_str(), ext));
            CSurface s;
            s.LoadImageFile((name + ext).c_str());
            ASSERT_NE(s.GetPixels(), nullptr);
            ASSERT_EQ(BytesPerPixel(s.GetFormat()), 4);
            // The face across the middle row, inside the border.
            double luminance = 0;
            int count = 0;
            const uint8_t* row = s.GetRow(s.GetHeight() / 2);
            for (int x = 4; x < s.GetWidth() - 4; ++x, ++count)
                luminance += 0.2126 * linear(row[4 * x + 2]) + 0.7152 * linear(row[4 * x + 1]) + 0.0722 * linear(row[4 * x]);
            luminance /= std::max(count, 1);
            EXPECT_GE(1.05 / (luminance + 0.05), 4.5) << "white text on a face of luminance " << luminance;
        }
    }
}

TEST_F(Assets, ALooseFileOverridesTheArchiveEntry)
{
    m_Dir.Write("generic/nographic.tga", MakeTGA(3, 2, 24, std::vector<uint8_t>(3 * 2 * 3, 0x40)));
    // A font sheet of 94 one-column glyphs, two empty columns apart.
    const int width = 94 * 3;
    std::vector<uint8_t> rows(size_t(width) * 2 * 4, 0);
    for (int y = 0; y < 2; ++y)
        for (int g = 0; g < 94; ++g) {
            uint8_t* p = &rows[(size_t(y) * width + size_t(g) * 3) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    m_Dir.Write("Fonts/mbRoman14.tga", MakeTGA(width, 2, 32, rows));

    OpenWad(kGameDir.c_str(), "WADFILE");
    ASSERT_GE(g_WadArchive.Find("generic\\nographic.tga"), 0);
    CSurface s;
    s.LoadImageFile("generic\\nographic.TGA");
    EXPECT_EQ(s.GetWidth(), 3);
    EXPECT_EQ(s.GetHeight(), 2);

    g_FontCache.erase("mbRoman14");
    CFont* font = GetFont("mbRoman14");
    EXPECT_EQ(font->GetHeight(), 2);
    EXPECT_EQ(font->GetGlyphWidth('A'), 1);
    EXPECT_EQ(font->GetGlyphWidth('"'), 1);
}

TEST_F(Assets, ADamagedPartIsSkippedAndTheGoodOneStillServes)
{
    const std::string good = ReadFileBytes(kGameDir + "/WADFILE000.WAD");
    ASSERT_GT(good.size(), 259u);
    const int packed = int(PackedNames().size());

    std::string countTooLarge = good;
    Put32(countTooLarge, countTooLarge.size() - 4, 0x00FFFFFFu);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"count beyond the file", countTooLarge},
        {"empty", std::string()},
        {"shorter than a trailer", std::string(100, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Dir.Write("WADFILE000.WAD", good);
        m_Dir.Write("WADFILE001.WAD", c.bytes);
        ReportLog log;
        OpenWad(".\\", "WADFILE");
        EXPECT_EQ(g_WadEntryCount, packed);
        EXPECT_TRUE(log.Contains("Damaged archive part"));
        CSurface s;
        s.LoadImageFile("generic\\nographic.TGA");
        EXPECT_GT(s.GetWidth(), 0);
        OpenWad(".\\", "NOSUCHPART");
    }

    // A damaged first part leaves only loose files.
    m_Dir.Write("WADFILE000.WAD", countTooLarge);
    std::filesystem::remove(m_Dir.Path() / "WADFILE001.WAD");
    OpenWad(".\\", "WADFILE");
    EXPECT_EQ(g_WadEntryCount, 0);
    EXPECT_FALSE(ArchiveFileExists("kelvor.bmp"));
}

TEST_F(Assets, TheBuiltArchivesGiveBackEveryFileByteForByte)
{
    const std::vector<std::string> names = PackedNames();
    ASSERT_FALSE(names.empty());
    for (const char* base : {"WADFILE", "WADFILEDL"}) {
        SCOPED_TRACE(base);
        OpenWad(kGameDir.c_str(), base);
        ASSERT_EQ(g_WadPartCount, 1);
        EXPECT_EQ(g_WadEntryCount, int(names.size()));
        for (const std::string& name : names) {
            const std::string expected = ReadFileBytes(kStageDir + "/" + OnDisk(name));
            ASSERT_FALSE(expected.empty()) << name;
            size_t size = 0;
            const unsigned char* data = LoadWholeFile(name.c_str(), &size);
            ASSERT_NE(data, nullptr) << name;
            EXPECT_EQ(size, expected.size()) << name;
            EXPECT_TRUE(std::string(reinterpret_cast<const char*>(data), size) == expected) << name;
            EXPECT_EQ(ArchiveFileSize(name.c_str()), int(expected.size())) << name;
        }
    }
    // Nothing is packed that the build did not make.
    size_t staged = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kStageDir))
        if (entry.is_regular_file()) ++staged;
    EXPECT_EQ(staged, names.size());
}

TEST_F(Assets, EverySoundIsAWaveFileTheMixerReads)
{
    const auto sounds = Index("sound");
    ASSERT_GE(sounds.size(), 6u);
    std::set<std::string> names;
    for (const auto& row : sounds) names.insert(row[0]);
    for (const char* required : {"sounds\\over.wav", "sounds\\down.wav", "sounds\\premiership\\loop.wav"})
        EXPECT_EQ(names.count(required), 1u) << required;

    for (const auto& row : sounds) {
        SCOPED_TRACE(row[0]);
        SDL_AudioSpec audio;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        const std::string path = kGameDir + "/" + OnDisk(row[0]);
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &audio, &buffer, &length), nullptr) << SDL_GetError();
        EXPECT_EQ(audio.freq, 22050);
        EXPECT_EQ(audio.channels, 1);
        EXPECT_EQ(audio.format, AUDIO_S16LSB);
        EXPECT_GT(length, 0u);
        // Not silent.
        const auto* samples = reinterpret_cast<const int16_t*>(buffer);
        int peak = 0;
        for (Uint32 i = 0; i < length / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        EXPECT_GT(peak, 1000);
        SDL_FreeWAV(buffer);
    }
}

TEST_F(Assets, EveryMovieOpensAndDecodesAFrame)
{
    const auto movies = Index("movie");
    std::set<std::string> names;
    for (const auto& row : movies) names.insert(row[0]);
    for (const char* required : {"movies\\intro.bik", "movies\\refhalf.bik", "movies\\kolpr.bik", "lomovies\\tawd-cutup.bik"})
        EXPECT_EQ(names.count(required), 1u) << required;

    for (const auto& row : movies) {
        SCOPED_TRACE(row[0]);
        const std::string path = kGameDir + "/" + OnDisk(row[0]);
        AVFormatContext* format = nullptr;
        ASSERT_EQ(avformat_open_input(&format, path.c_str(), nullptr, nullptr), 0);
        ASSERT_GE(avformat_find_stream_info(format, nullptr), 0);
        EXPECT_GT(format->duration, 0);
        const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        EXPECT_GE(av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0), 0);
        ASSERT_GE(video, 0);
        EXPECT_GT(format->streams[video]->nb_frames, 1);
        const AVCodec* codec = avcodec_find_decoder(format->streams[video]->codecpar->codec_id);
        ASSERT_NE(codec, nullptr);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(context, format->streams[video]->codecpar);
        ASSERT_EQ(avcodec_open2(context, codec, nullptr), 0);
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        bool decoded = false;
        while (!decoded && av_read_frame(format, packet) >= 0) {
            if (packet->stream_index == video && avcodec_send_packet(context, packet) == 0)
                decoded = avcodec_receive_frame(context, frame) == 0;
            av_packet_unref(packet);
        }
        EXPECT_TRUE(decoded);
        EXPECT_GT(frame->width, 0);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&context);
        avformat_close_input(&format);
    }
}

// The lookup tables are read as one line of comma-separated records; a line break or an empty
// field would shift or spoil records, and every team needs its names.
TEST_F(Assets, TheLookupTablesAreOneLineOfWholeRecordsAboutTheSameTeams)
{
    const struct {
        const char* file;
        size_t fields;
    } tables[] = {
        {"PLAYERID.TXT", 3}, {"TEAMID.TXT", 2}, {"shortteam.TXT", 2}, {"TeamNationalityId.txt", 3}, {"NationailtyCodes.txt", 2},
    };
    std::map<std::string, std::vector<std::string>> fields;
    for (const auto& t : tables) {
        SCOPED_TRACE(t.file);
        const std::string text = ReadFileBytes(kGameDir + "/Data/" + t.file);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(text.find(",,"), std::string::npos);
        EXPECT_NE(text.front(), ',');
        EXPECT_NE(text.back(), ',');
        std::vector<std::string>& f = fields[t.file];
        std::istringstream in(text);
        for (std::string field; std::getline(in, field, ',');) f.push_back(field);
        EXPECT_EQ(f.size() % t.fields, 0u);
    }
    std::set<std::string> teams;
    for (size_t i = 0; i < fields["TEAMID.TXT"].size(); i += 2) EXPECT_TRUE(teams.insert(fields["TEAMID.TXT"][i]).second);
    EXPECT_GE(teams.size(), 8u);
    std::set<std::string> shortNamed, indexed;
    for (size_t i = 0; i < fields["shortteam.TXT"].size(); i += 2) shortNamed.insert(fields["shortteam.TXT"][i]);
    const auto& nat = fields["TeamNationalityId.txt"];
    for (size_t i = 0; i + 2 < nat.size(); i += 3)
        if (nat[i + 1] == "51" && nat[i + 2] == "1") indexed.insert(nat[i]);
    EXPECT_EQ(shortNamed, teams);
    EXPECT_EQ(indexed, teams);
    std::set<std::string> players;
    for (size_t i = 0; i < fields["PLAYERID.TXT"].size(); i += 3) EXPECT_TRUE(players.insert(fields["PLAYERID.TXT"][i]).second);
    for (size_t i = 0; i < fields["NationailtyCodes.txt"].size(); i += 2) EXPECT_EQ(fields["NationailtyCodes.txt"][i].size(), 2u);
    EXPECT_TRUE(fs::is_directory(kGameDir + "/Layout"));
}
