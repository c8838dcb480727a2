#pragma once
// Text widgets for records and lists: CTextData shows one field of a record sent as an event
// (target = its data key, message = "WORD|KEY=VALUE|..."); CMenuText is a selectable list cell
// that lights up when pressed and returns to normal when anything else is pressed.
#include <string>

#include "ui/text_object.h"

class CTextData : public CTextObject {
public:
    // Shows the field name until the first record arrives.
    CTextData(const std::string& name, const std::string& dataKey, const std::string& fieldName,
              std::string fontName, CColour backColour);

    const std::string& GetDataKey() const { return m_DataKey; }
    const std::string& GetFieldName() const { return m_FieldName; }

    void HandleEvent(const std::string& target, const std::string& message) override;

protected:
    std::string m_DataKey;
    std::string m_FieldName;
};

class CMenuText : public CTextObject {
public:
    static constexpr uint32_t kHighlight = 0xFF3264C8u;

    // With a picture, the picture gives the size and colour is the text colour; without one,
    // colour fills the box and the text is black.
    CMenuText(std::string name, std::string text, int width, int height, CColour colour, std::string picture);

    bool IsHighlighted() const { return m_TextColour.m_Value == kHighlight; }
    CColour GetTextColour() const { return m_TextColour; }
    CColour GetNormalColour() const { return m_NormalColour; }

    void HandleEvent(const std::string& target, const std::string& message) override;
    void Draw() override;

protected:
    CColour m_NormalColour;
};
