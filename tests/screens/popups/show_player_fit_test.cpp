// The player pop-up with the shipped fonts and layout: values wider than their line (a long
// previous club, a long name, a long server field) are cut at a whole character with an
// ellipsis inside their box, and short ones are drawn whole.
#include "screens/frame/frame_app.h"
#include "screens/frame/show_player.h"

namespace {

const char* const kLongName = "Bartholomew Featherstonehaugh-Cholmondeley of Upper Wimbourne";
const char* const kLongPosition = "CENTRE FORWARD AND SOMETIMES WINGER";

testnet::TestScript CardServer()
{
    // Club 102 is "Hollin Bridge United" in the shipped club names.
    return FrameLoginChain().Respond(
        testnet::Exact("GETPLAYER|ID=1001 "),
        {std::string("PLAYER\nID|TEAM|NAME|SQUAD_NUMBER|POSITION|AGE|DATE_JOINED|PREV_TEAM|FEE_PAID|CONTRACT_STATUS\n"
                     "1001|7|") + kLongName + "|9|" + kLongPosition + "|27|983448000|102|450|U\n."});
}

} // namespace

TEST(ShowPlayerCard, LongValuesEndInAnEllipsisInsideTheirLines)
{
    FrameApp app;
    app.Online(CardServer());
    SendEvent("CMDID", "PLYR=1001");
    app.App().Step();
    ASSERT_TRUE(app.Visible("ShowPlayerScr"));
    FindObject("ShowPlayerScr")->Redraw();

    struct Case {
        const char* line;
        std::string whole;
        bool cut;
    } cases[] = {
        {"PlayerName", kLongName, true},
        {"HistText2R", "Hollin Bridge United", true},
        {"InfoText5R", kLongPosition, true},
        {"HistText1R", "01/03/01", false},
        {"HistText3R", "\xA3" "450,000", false},
        {"InfoText17R", "IN CONTRACT", false},
    };
    for (const Case& c : cases) {
        auto* text = dynamic_cast<CTextObject*>(app.App().Object(c.line));
        ASSERT_NE(text, nullptr) << c.line;
        EXPECT_EQ(*text->GetText(), c.whole) << c.line << ": the line holds the whole value";
        ASSERT_TRUE(text->GetDrawnExtent().m_Drawn) << c.line;
        EXPECT_FALSE(text->TextRunsOver()) << c.line << " drawn over " << text->GetDrawnExtent().m_Left << ".."
                                           << text->GetDrawnExtent().m_Right << " in " << text->GetWidth();
        auto* line = dynamic_cast<CCardLine*>(text);
        ASSERT_NE(line, nullptr) << c.line << " draws its value whole";
        const std::string shown = line->GetFittedText();
        if (!c.cut) {
            EXPECT_EQ(shown, c.whole) << c.line;
            continue;
        }
        ASSERT_GT(shown.size(), 3u) << c.line;
        EXPECT_EQ(shown.substr(shown.size() - 3), "...") << c.line << ": " << shown;
        EXPECT_EQ(c.whole.rfind(shown.substr(0, shown.size() - 3), 0), 0u) << c.line << ": " << shown;
    }
}
