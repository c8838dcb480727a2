#pragma once
// Stand-ins for the frame's menus and match pop-ups until their own classes are written:
// each has its class and name, opens empty and sends nothing; what would wait for the server
// closes the frame's wait box at once. The chat, the ticker and the player and club pop-ups
// are the real ones.
#include <string>

#include "ui/popup.h"
#include "ui/screen_object.h"
#include "screens/frame/chat.h"
#include "screens/frame/news_flash.h"
#include "screens/frame/show_player.h"
#include "screens/frame/view_club.h"

class CFixtureMenu : public CScreenObject {
public:
    CFixtureMenu();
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

class CFriendlyPopup : public CPopUp {
public:
    CFriendlyPopup();
};
