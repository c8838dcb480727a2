/*
 * Widgets whose text comes from events. CTextData watches events aimed at its data key, picks its
 * own field out of the "|"-separated message, shows it and passes it on under its own name.
 * CMenuText switches its text colour between the highlight and the normal colour fixed at
 * construction, as it hears of presses, and draws its text trimmed to the cell over either a
 * filled box or its picture.
 */
#include "ui/data_text.h"

#include "platform/display.h"
#include "platform/font.h"
#include "platform/surface.h"
#include "platform/tokenizer.h"
#include "ui/fit_text.h"
#include "ui/layout.h"
#include "ui/screen_manager.h"

CTextData::CTextData(const std::string& name, const std::string& dataKey, const std::string& fieldName,
                     std::string fontName, CColour backColour)
    : CTextObject(name, fieldName, "mbRoman16", CColour(0x864B55AFu), CColour(0xFFFFFFFFu), 100, 100, 100, 30,
                  false, ""),
      m_DataKey(dataKey), m_FieldName(fieldName)
{
    m_Justify = 0;
    m_BackColour = backColour;
    // The font named in the base constructor is replaced by fontName here, while the text stays
    // the field name.
    m_Font = GetFont(fontName);
}

void CTextData::HandleEvent(const std::string& target, const std::string& message)
{
    if (target == m_DataKey) {
        CTokenizer fields(message, "|");
        std::string value;
        if (fields.FindField(m_FieldName, &value)) {
            // Shown as it came: no re-wrap, and the committed text stays.
            m_Text = value;
            Redraw();
            // The value goes on as an event targeted at this widget's own name.
            SendEvent(m_Name, m_Text);
        }
    }
    // Runs for every event, including the data events already handled above.
    CTextObject::HandleEvent(target, message);
}

CMenuText::CMenuText(std::string name, std::string text, int width, int height, CColour colour,
                     std::string picture)
    : CTextObject(std::move(name), std::move(text), "mbRoman16", CColour(0x864B55AFu), CColour(0xFFFFFFFFu), 100,
                  100, 100, 30, false, "")
{
    // The base was built with mbRoman16; these cells use the smaller font.
    m_FontName = "mbRoman14";
    m_Font = GetFont(m_FontName);
    m_Width = width;
    m_Height = height;
    m_Justify = 0;
    m_TextColour = CColour(0xFF000000u);
    m_BackColour = colour;
    m_Shadow = false;
    if (!picture.empty()) {
        m_BackgroundName = std::move(picture);
        m_Background.Load(m_BackgroundName);
        m_BackColour = CColour(0x00000000u);
        m_Width = m_Background.GetWidth();
        m_Height = m_Background.GetHeight();
        m_TextColour = colour;
    }
    // Set after the picture branch, so the normal colour is black without a picture and colour
    // with one; a dropped highlight returns to it.
    m_NormalColour = m_TextColour;
}

void CMenuText::HandleEvent(const std::string& target, const std::string& message)
{
    CTextObject::HandleEvent(target, message);
    if (target == m_Name) {
        if (message == "LDwn") {
            m_TextColour = CColour(kHighlight);
            Redraw();
        }
        std::string picture;
        // Only the size follows a new picture. While m_BackColour is not 0 (a cell made without a
        // picture), Draw still fills the box instead of drawing the picture.
        if (GetKeyValue(message, "ChangeGraphic", picture)) {
            m_BackgroundName = picture;
            m_Background.Load(m_BackgroundName);
            m_Width = m_Background.GetWidth();
            m_Height = m_Background.GetHeight();
        }
    } else if (message == "LDwn" && m_TextColour.m_Value == kHighlight && target != "ScrlBut") {
        // A press anywhere else, except on the list's scroll thumb, drops the highlight.
        m_TextColour = m_NormalColour;
        Redraw();
    }
}

void CMenuText::Draw()
{
    if (!m_Visible) return;
    if (m_BackColour.m_Value != 0) {
        if (CSurface* back = GetBackBuffer()) back->FillRect(m_X, m_Y, m_Width, m_Height, m_BackColour);
    } else {
        m_Background.Draw(m_X, m_Y, 0, 0);
    }
    if (m_Font != nullptr) {
        // Cut to fit the cell, so that a long name never runs into the next one.
        const std::string shown = FitCellText(m_Font, GetShownText(), m_Width, m_Justify == 2 ? 2 : 0, 1);
        int w = 0, h = 0;
        m_Font->MeasureText(&w, &h, shown.c_str(), 1, 0);
        // Never right-aligned: anything but centred starts at the left margin.
        int x = m_Justify == 2 ? m_X + (m_Width - w) / 2 : m_X + kTextLeftMargin;
        // Centred vertically, one pixel low: a height of 30 and text 16 tall put it at m_Y + 8.
        int y = m_Y + (m_Height - h) / 2 + 1;
        m_Font->DrawText(x, y, shown.c_str(), m_TextColour, 1, 0, m_Shadow, 0);
    }
    CScreenObject::Draw();
}
