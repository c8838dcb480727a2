#pragma once
// The news-flash ticker "NewsFlash": one item at a time scrolls right to left across a strip
// at the bottom of the frame: goals, missed shoot-out penalties, sendings-off, server texts
// and the reminder that no team is submitted. Paged items are call words for the frame.
#include <cstdint>
#include <string>

#include "data/rows.h"
#include "ui/screen_object.h"

class CFont;
class CSoundSample;

// The ticker text of a news item; false (text untouched) for an item that shows nothing.
bool BuildNewsFlashText(const CNewsFlashRecord& item, std::string& text);

class CNewsFlash : public CScreenObject {
public:
    static constexpr const char* kReminder =
        "You have not yet submitted a valid team for your next scheduled match.";
    static constexpr uint32_t kReminderPeriodMs = 1800000;

    CNewsFlash();

    const std::string& GetTickerText() const { return m_Text; }
    bool IsShowing() const { return m_Showing; }
    int GetTextPosition() const { return m_TextPosition; }
    int GetTextWidth() const { return m_TextWidth; }

    void Update() override;
    void Draw() override;

private:
    void Start(bool withSound);
    void Reminder();

    std::string m_Text = "Welcome";
    bool m_Showing = true;
    int m_TextPosition = 0;
    int m_TextWidth = 0;
    CFont* m_Font;
    CSoundSample* m_Sound = nullptr;
};

// GetTime of the last reminder (0 at start); tests set it back.
extern uint32_t g_LastReminderTime;
