#pragma once
// "PrematchAnimScr": the last seconds before the own match kicks off. Three clips start at
// fixed seconds before kick-off over a looping crowd sound; between them the own line-up and
// then the opponent's. It goes on to the match-day screen when the last clip ends or the match
// is under way, and back to the head-to-head screen when no match is counting down. No frame.
#include "ui/screen.h"

#include <string>

class CPopUp;

class CPrematchAnimScreen : public CScreen {
public:
    static constexpr int kCaptions = 16;

    CPrematchAnimScreen();
    ~CPrematchAnimScreen() override;

    void Show() override;
    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;

    int GetPhase() const { return m_Phase; }
    int GetBackgroundChannel() const { return m_BackgroundChannel; }

private:
    // Seconds to kick-off by the announcement's countdown; negative once it has passed.
    static int SecondsLeft();
    void Advance(int left);
    void Leave();
    void BlankCaptions();
    void StopBackground();
    void StartBackground();
    void TakeNextMatch(std::string& opponent);
    void FillLineUp(const std::string& teamId);

    CPopUp* m_Middle = nullptr;
    CPopUp* m_End = nullptr;
    CPopUp* m_Start = nullptr;
    int m_Phase = -1;
    bool m_FirstFinished = false;
    bool m_SecondFinished = false;
    bool m_ThirdFinished = false;
    int m_BackgroundChannel = -1;
};
