/*
 * Builds and opens the in-match tactics pop-up for a screen that owns it. BuildTacticsPopUp
 * creates the pop-up with its box, submit and cancel buttons, the pitch and formation pictures,
 * three option cyclers, team name and shirts, and returns the parts the caller keeps.
 * SelectStoredTactics sets the cyclers from stored codes. OpenTacticsPopUp shows the pop-up and
 * draws it from the club record and the current choices. Unknown codes fall back to the first
 * entry, or to entry 2 for aggression.
 */
#include "screens/match/match_tactics_popup.h"

#include "data/accessors.h"
#include "platform/font.h"
#include "screens/club/tactics_vocabulary.h"
#include "ui/choice_buttons.h"
#include "ui/popup.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"
#include "ui/text_object.h"

namespace {

CSelectButton* PopUpButton(const std::string& name, const std::string& caption)
{
    return new CSelectButton(name, caption, GetFont("mbRoman14"), 100, 100, "generic\\nographic");
}

CListButton* Cycler(const std::string& name, const char* options, const std::string& help)
{
    auto* cycler = new CListButton(name, options, "training");
    cycler->SetHelpText(help);
    return cycler;
}

int IndexOr(int index, int fallback)
{
    // A negative index means the code was not found; the caller's fallback is used instead.
    return index < 0 ? fallback : index;
}

} // namespace

// The caller chooses the submit and cancel button names, so its own event handling can tell the
// two apart.
CTacticsPopUpParts BuildTacticsPopUp(const std::string& sendButton, const std::string& closeButton)
{
    CTacticsPopUpParts parts;
    parts.popUp = new CPopUp("TacticsPopUp");
    parts.popUp->SetWidth(800);  // full screen, so that its redraw covers its children
    parts.popUp->SetHeight(600);
    parts.popUp->AddChild(new CStaticGraphic("TacticsBox", "", 0, 0));
    parts.popUp->AddChild(PopUpButton(sendButton, "SUBMIT"));
    parts.popUp->AddChild(PopUpButton(closeButton, "CANCEL"));
    parts.popUp->AddChild(new CStaticGraphic("TacticsPitch", "", 0, 0));
    parts.popUp->AddChild(new CStaticGraphic("TacticsForm", "", 0, 0));
    parts.style = Cycler("StyleBut", g_StyleMenu, "Set up your preferred style of play ");
    parts.popUp->AddChild(parts.style);
    parts.aggression = Cycler("AggBut", g_AggressionMenu, "Stipulate how hard those tackles should be");
    parts.popUp->AddChild(parts.aggression);
    parts.formation = Cycler("FormBut", g_FormationMenu, "Set up your formation for the match");
    parts.popUp->AddChild(parts.formation);
    parts.popUp->AddChild(new CTextObject("TeamName", "", "mbRoman16", CColour(0x864B55AFu), CColour(0xFFFFFFFFu),
                                          100, 100, 100, 30, false, ""));
    // Not "HomeShirt" and "AwayShirt": those are the frame's club pop-up's, whose pictures
    // and places would land here too (and ours there).
    parts.popUp->AddChild(new CStaticGraphic("TacticsHomeShirt", "", 0, 0));
    parts.popUp->AddChild(new CStaticGraphic("TacticsAwayShirt", "", 0, 0));
    return parts;
}

std::string PitchOfStyle(const std::string& style)
{
    // Any code other than "AT" or "DE", including an empty one, shows the balanced pitch.
    if (style == "AT") return "tacticspopup\\attacking_pitch";
    if (style == "DE") return "tacticspopup\\defensive_pitch";
    return "tacticspopup\\balanced_pitch";
}

void SelectStoredTactics(const CTacticsPopUpParts& parts, const std::string& formation, const std::string& style,
                         const std::string& aggression)
{
    parts.style->SetSelection(IndexOr(StyleIndexOf(style), 0));
    parts.aggression->SetSelection(IndexOr(AggressionIndexOf(aggression), 2));
    parts.formation->SetSelection(IndexOr(FormationIndexOf(formation), 0));
}

void OpenTacticsPopUp(CScreen& screen, const CTacticsPopUpParts& parts, std::string& formation,
                      const std::string& style, const std::string& aggression)
{
    // Redraw is held off while the pop-up's pictures and texts change, and the pop-up is redrawn
    // once at the end.
    screen.DisableRedraw();
    parts.popUp->ShowAndRedraw();
    CTeamData* club = GetMyTeam();
    club->Lock();
    const std::string nationality = club->NATIONALITY, name = club->NAME;
    club->Unlock();
    // The shirt pictures are named after the club's name as stored, blanks and all.
    SendEvent("TacticsHomeShirt", "ChangeGraphic=shirts\\" + nationality + "\\" + name + "_Home");
    SendEvent("TacticsAwayShirt", "ChangeGraphic=shirts\\" + nationality + "\\" + name + "_Away");
    SendEvent("TeamName", "ChangeText=" + name);
    // The formation is read back from the cycler's current selection and written into the caller's
    // string, while style and aggression are set from the codes passed in.
    formation = FormationForIndex(parts.formation->GetSelection());
    SendEvent("TacticsForm", "ChangeGraphic=tacticspopup\\" + formation);
    parts.style->SetSelection(IndexOr(StyleIndexOf(style), 0));
    parts.aggression->SetSelection(IndexOr(AggressionIndexOf(aggression), 2));
    // The pitch picture follows the style argument, not the cycler's selection.
    SendEvent("TacticsPitch", "ChangeGraphic=" + PitchOfStyle(style));
    screen.EnableRedraw();
    parts.popUp->Redraw();
}
