#pragma once
// The headless application with widgets put on its current screen, and a log of the events
// that reach that screen.
#include <algorithm>
#include <string>
#include <vector>

#include "support/recording_object.h"
#include "support/app_harness.h"
#include "support/media_files.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"
#include "ui/screen_object.h"

// The plain screen the widgets are put on; the client's own screens act on keys and movies
// and move on by themselves.
inline constexpr const char* kWidgetScreen = "WidgetTestScr";

// Files every widget test wants: a font "Plain" (glyphs 4 pixels wide, 8 high) and the button
// sounds.
inline AppOptions WidgetAppOptions(std::string model = "Retail")
{
    AppOptions options;
    options.model = std::move(model);
    options.files["Fonts/Plain.tga"] = MakeFontSheet(4, 8);
    options.files["sounds/over.wav"] = MakeWav(1, 8000, 16, 4000);
    options.files["sounds/down.wav"] = MakeWav(1, 8000, 16, 4000);
    return options;
}

class WidgetApp {
public:
    explicit WidgetApp(const AppOptions& options = WidgetAppOptions()) : m_App(options)
    {
        m_Screen = new CScreen(kWidgetScreen);
        RegisterScreen(m_Screen);
        SwitchScreen(kWidgetScreen, "", "");
        m_Log = new RecordingObject("EventLog", 0, 0, 0, 0);
        m_Screen->AddChild(m_Log);
        EventLog().clear();
    }

    template <class T>
    T* Add(T* widget)
    {
        m_Screen->AddChild(widget);
        return widget;
    }

    // The events seen since the last call, as "target=message", without the screen's own
    // mouse events.
    std::vector<std::string> TakeEvents()
    {
        std::vector<std::string> out;
        for (const std::string& e : EventLog())
            if (e.rfind("EventLog:", 0) == 0 && e.rfind(std::string("EventLog:") + kWidgetScreen + "=", 0) != 0) out.push_back(e.substr(9));
        EventLog().clear();
        return out;
    }

    AppHarness& App() { return m_App; }
    CScreenObject* Screen() { return m_Screen; }

private:
    AppHarness m_App;
    CScreenObject* m_Screen = nullptr;
    RecordingObject* m_Log = nullptr;
};

using Events = std::vector<std::string>;
