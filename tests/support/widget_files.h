#pragma once
// Pictures for the pop-up, list, scroll bar, choice and menu widgets on the headless
// application, and a frame step with one 1/60-second tick.
#include "platform/colour.h"
#include "support/app_harness.h"
#include "ui/screen_manager.h"
#include "support/widget_app.h"

constexpr CColour kPlaceholderColour(0xFF808080u);
constexpr CColour kThumbColour(0xFF00C000u);
constexpr CColour kThumbDownColour(0xFF006000u);

inline AppOptions MoreWidgetOptions()
{
    AppOptions options = WidgetAppOptions();
    options.files["generic/nographic.TGA"] = MakeSolidTga(20, 20, kPlaceholderColour);
    options.files["pics/thumb.TGA"] = MakeSolidTga(20, 20, kThumbColour);
    options.files["pics/thumb_DOWN.TGA"] = MakeSolidTga(20, 20, kThumbDownColour);
    options.files["pics/tall_thumb.TGA"] = MakeSolidTga(20, 400, kThumbColour);
    options.files["pics/panel.TGA"] = MakeSolidTga(300, 150, CColour(0xFF3050A0u));
    options.files["pics/scroll_button.TGA"] = MakeSolidTga(100, 20, CColour(0xFFC0C0C0u));
    options.files["pics/arrow_left.TGA"] = MakeSolidTga(16, 20, CColour(0xFF404040u));
    options.files["pics/arrow_right.TGA"] = MakeSolidTga(16, 20, CColour(0xFF404040u));
    options.files["pics/cell.TGA"] = MakeSolidTga(120, 20, CColour(0xFFE0E0A0u));
    return options;
}

// One main-loop frame's update with exactly the ticks of 17 ms.
inline void Frame()
{
    g_TickRemainder = 0;
    AdvanceTicks(17);
    g_ScreenEventHandler.Update();
}
