#pragma once
// The diary screen the diary targets fill: lists of a size the layout would give, nothing drawn.
#include "screens/competition/diary_screen.h"
#include "ui/list_box.h"
#include "ui/screen_manager.h"

namespace fuzz {

inline CShowDiary* MakeDiary()
{
    g_RedrawEnabled = false;
    auto* diary = new CShowDiary();
    diary->GetEventList()->SetWidth(420);
    diary->GetEventList()->SetHeight(300);
    diary->GetDayGrid()->SetWidth(280);
    diary->GetDayGrid()->SetHeight(200);
    RegisterScreen(diary);
    return diary;
}

} // namespace fuzz
