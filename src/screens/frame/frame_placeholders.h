#pragma once
// Stand-ins for the frame's match pop-ups until their own classes are written: each has its
// class and name, opens empty and sends nothing; what would wait for the server closes the
// frame's wait box at once. The chat, the ticker, the player and club pop-ups, the fixtures
// menu and the friendly pop-up are the real ones.
#include <string>

#include "screens/competition/fixture_menu.h"
#include "screens/competition/friendly_popup.h"
#include "screens/frame/chat.h"
#include "screens/frame/news_flash.h"
#include "screens/frame/show_player.h"
#include "screens/frame/view_club.h"
#include "ui/popup.h"
#include "ui/screen_object.h"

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
