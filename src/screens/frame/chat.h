#pragma once
// The chat window "ComChat" of the common frame: a small and a large box, each with its own
// list of lines, input line, switch, close and send buttons and mode label. Lines typed go to
// the room ("SAY") or, during a call, to the partner ("WHISPER"); lines from the server come
// from the store's "Chat" list, one record a frame.
#include <string>

#include "ui/list_box.h"
#include "ui/popup.h"
#include "ui/text_object.h"

class CSoundSample;

// An input line that sends its text on Return and keeps the focus.
class CChatText : public CTextObject {
public:
    CChatText(std::string name, std::string text, std::string fontName, CColour textColour, int x, int y,
              int width, int height);

    // Sends the line as SAY or WHISPER (when it holds anything once "|", CR and LF are
    // removed) and empties it.
    void SendLine();

    void OnKeyDown(int vk) override;
};

// One shown chat line, "ChatTxt", in the colour of its kind.
class CChatLine : public CTextObject {
public:
    CChatLine(const std::string& text, CColour colour, int width);
    CColour GetTextColour() const { return m_TextColour; }
    // The height of one wrapped line of its text.
    int GetLineStep() const { return GetFontHeight(m_Font) + m_Spacing; }
};

// A list of chat lines that keeps only the newest kMaxLines.
class CChatList : public CListBox {
public:
    static constexpr int kMaxLines = 500;
    CChatList(std::string name, int columns, CColour colour);

    void AddLine(CScreenObject* line);
    // Draws whole lines of text only: the lines that the box's edges cut are left out.
    void Draw() override;
};

class CChat : public CScreenObject {
public:
    static constexpr uint32_t kJoinedColour = 0xFF00C800u;
    static constexpr uint32_t kLeftColour = 0xFFC80000u;
    static constexpr uint32_t kSaidColour = 0xFFFFFFFFu;

    explicit CChat(std::string name = "ComChat");

    bool IsOpen() const { return m_State != 0; }
    int GetState() const { return m_State; }
    CPopUp* GetCurrentBox() const { return m_CurrentBox; }

    void OnMouseMove(int x, int y) override;
    void OnSystemCursorShown() override;
    void Update() override;
    void HandleEvent(const std::string& target, const std::string& message) override;

private:
    struct BoxNames;
    // One box: its background, list, switch, close and send buttons and input line.
    static void BuildBox(const BoxNames& names, CPopUp*& box, CChatList*& list, CChatText*& input);
    void Open();
    void Close();
    void Maximise();
    void Minimise();
    void CloseButton();
    void RefreshLabels();
    // Takes one record of the store's chat list, if any, and shows it.
    void TakeRecord();

    CPopUp* m_LargeBox;
    CPopUp* m_SmallBox;
    CPopUp* m_CurrentBox = nullptr;
    CChatList* m_SmallList;
    CChatList* m_LargeList;
    CChatList* m_CurrentList = nullptr;
    CChatText* m_LargeInput;
    CChatText* m_SmallInput;
    CTextObject* m_LargeLabel;
    CTextObject* m_SmallLabel;
    int m_OpenOnServer = 0;
    int m_State = 0;
    CSoundSample* m_LineSound = nullptr;
    bool m_Dragging = false;
};
