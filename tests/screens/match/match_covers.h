#pragma once
// What may lie over a live match: the match screens' pop-ups, the frame's chat boxes, its club
// and player pop-ups and a help bubble, each with the object whose rectangle it covers.
#include "ui/screen_manager.h"
#include "ui/screen_object.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One thing that lies over the match: how it opens, the object whose rectangle it covers,
// and how it closes. A part with a life of its own (a typed field's blinking caret, the wait
// box's turning ball) is left out of the comparison.
struct Cover {
    const char* what;
    std::function<void()> open;
    const char* box;
    std::function<void()> close;
    const char* caretField = nullptr;
};

std::vector<Cover> Covers()
{
    return {
        {"tactics", [] { SendEvent("TacticsBut", "LUp"); }, "TacticsBox",
         [] { SendEvent("TacticsCancel", "LUp"); }},
        {"substitutions", [] { SendEvent("SubstituteBut", "LUp"); }, "SubsPopUpBox",
         [] { SendEvent("SubsPopUpDiscard", "LUp"); }},
        {"small chat", [] { SendEvent("ComChat", "On"); }, "MinBox", [] { SendEvent("ComChat", "Off"); }, "MnInput"},
        {"large chat",
         [] {
             SendEvent("ComChat", "On");
             SendEvent("MnMaxBut", "LUp");
         },
         "MaxBox", [] { SendEvent("ComChat", "Off"); }, "MxInput"},
        {"club", [] { SendEvent("CMDID", "TEAM=10"); }, "ViewClubScr", [] { SendEvent("ViewClubClose", "LUp"); }},
        {"player", [] { SendEvent("CMDID", "PLYR=101"); }, "ShowPlayerScr",
         [] { SendEvent("ShowPlayerClose", "LUp"); }},
        {"help bubble", [] { SendEvent("OpenHelp", "Alter your teams tactics during the match"); }, "Help",
         [] { SendEvent("CloseHelp", "Alter your teams tactics during the match"); }},
    };
}

CScreenObject* Current(const std::string& name)
{
    CScreenObject* screen = GetCurrentScreen();
    return screen != nullptr ? screen->FindChild(name) : nullptr;
}

// Commentary revealed letter by letter, a goal with its clip, the clock, the score, the scorer
// and the balance, once per cover.
inline std::vector<std::string> Play(int round)
{
    const int t = 300 + round * 300;
    const std::string score = std::to_string(round + 1);
    return {
        "MATCHEVENT|TIME=" + std::to_string(t) + "|MSG=A long ball forward, and it is cleared. Again!|BALANCE=40 20 40",
        "MATCHSCORE|SCORE1=" + score + "|SCORE2=0|PLAYER=105|TEAM=10|TIME=" + std::to_string(t + 60) +
            "|MSG=Goal for the Rovers!|BALANCE=60 10 30",
        "MATCHBALANCE|TIME=" + std::to_string(t + 120) + "|BALANCE=35 30 35",
        "MATCHEVENT|TIME=" + std::to_string(t + 180) + "|MSG=Play goes on in midfield|BALANCE=45 10 45",
    };
}

} // namespace
