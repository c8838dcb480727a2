#pragma once
// "TacticsPopUp": the formation, style and aggression pop-up that both live-match screens carry,
// and the steps that keep its pictures in line with the choices.
#include <string>

class CListButton;
class CPopUp;
class CScreen;

struct CTacticsPopUpParts {
    CPopUp* popUp = nullptr;
    CListButton* formation = nullptr;
    CListButton* style = nullptr;
    CListButton* aggression = nullptr;
};

// The pop-up and its children; the button named sendButton carries "SUBMIT" and comes first,
// closeButton carries "CANCEL". The screens differ in which of "TacticsSubmit" and
// "TacticsCancel" sends.
CTacticsPopUpParts BuildTacticsPopUp(const std::string& sendButton, const std::string& closeButton);

// "tacticspopup\" + the pitch picture of a style: attacking, defensive or balanced.
std::string PitchOfStyle(const std::string& style);

// The three cyclers on the stored tactics, in the order style, aggression, formation; a value
// that names no entry selects Neutral, Average or 4 - 4 - 2.
void SelectStoredTactics(const CTacticsPopUpParts& parts, const std::string& formation, const std::string& style,
                         const std::string& aggression);

// Opens the pop-up drawn once: the own club's name and shirts, the formation from its cycler
// (written back to formation), the style and aggression cyclers from the given texts.
void OpenTacticsPopUp(CScreen& screen, const CTacticsPopUpParts& parts, std::string& formation,
                      const std::string& style, const std::string& aggression);
