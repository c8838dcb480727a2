#pragma once
// Stand-ins for the frame's chat, ticker and pop-ups until their own classes are written:
// each has its class and name, opens empty and sends nothing; what would wait for the server
// closes the frame's wait box at once. The frame needs of the real classes only what is
// declared here (constructors without arguments, IsOpen, ShowPlayer, ShowClub, Fill,
// ShowMatch); it includes this header alone, so the real classes can take over here.
#include <string>

#include "screens/competition/fixture_menu.h"
#include "screens/competition/friendly_popup.h"
#include "ui/popup.h"
#include "ui/screen_object.h"

class CChat : public CScreenObject {
public:
    CChat();
    bool IsOpen() const { return false; }
};

class CNewsFlash : public CScreenObject {
public:
    CNewsFlash();
};

class CShowPlayerScreen : public CPopUp {
public:
    CShowPlayerScreen();
    void ShowPlayer(const std::string& playerId);
};

class CViewClubScreen : public CPopUp {
public:
    CViewClubScreen();
    void ShowClub(const std::string& clubId);
};

class CMatchStatsPopUp : public CPopUp {
public:
    CMatchStatsPopUp();
    void Fill(const std::string& matchId);
};

class CShowPlayerStats : public CPopUp {
public:
    CShowPlayerStats();
    void ShowMatch();
};
