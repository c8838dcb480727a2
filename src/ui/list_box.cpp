#include "ui/list_box.h"

#include "platform/clip.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "platform/tokenizer.h"
#include "platform/trace.h"
#include "platform/window.h"
#include "ui/layout.h"
#include "ui/scroll_bar.h"
#include "ui/text_object.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Percentages come from events and thumbs and are not clamped; an absurd one still gives an
// offset that later moves cannot overflow (far beyond any picture either way).
int ScaleByPercent(int range, int percent)
{
    constexpr long long kLimit = 1000000;
    return static_cast<int>(std::clamp(static_cast<long long>(range) * percent / 100, -kLimit, kLimit));
}

struct SortItem {
    unsigned row;
    std::string text;
    int key; // -1: compare the text
};

// A key of 0 or more compares as a number; otherwise the texts compare as unsigned bytes, so a
// negative number (whose text is empty) is equal to everything.
bool ItemLess(const SortItem& a, const SortItem& b)
{
    if (a.key >= 0) return a.key < b.key;
    return std::lexicographical_compare(
        a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

// A stable merge sort of our own: the comparison above is not a strict weak order, which the
// standard algorithms are not required to cope with.
void MergeSort(std::vector<SortItem>& items, bool descending)
{
    auto before = [descending](const SortItem& a, const SortItem& b) {
        return descending ? ItemLess(b, a) : ItemLess(a, b);
    };
    std::vector<SortItem> scratch(items.size());
    for (size_t width = 1; width < items.size(); width *= 2) {
        for (size_t lo = 0; lo < items.size(); lo += 2 * width) {
            size_t mid = std::min(lo + width, items.size());
            size_t hi = std::min(lo + 2 * width, items.size());
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                // The right one goes first only when strictly before: equal keys keep order.
                if (before(items[j], items[i])) scratch[k++] = std::move(items[j++]);
                else scratch[k++] = std::move(items[i++]);
            }
            while (i < mid) scratch[k++] = std::move(items[i++]);
            while (j < hi) scratch[k++] = std::move(items[j++]);
        }
        items.swap(scratch);
    }
}

} // namespace

CListBox::CListBox(std::string name, std::string /*text*/, int columns, CColour backColour)
    : CScreenObject(std::move(name)), m_Columns(columns < 1 ? 1 : columns), m_BackColour(backColour)
{
    m_X = 100;
    m_Y = 100;
    m_Width = 200;
    m_Height = 300;
}

void CListBox::SaveLayout(FILE* file)
{
    // Only the box's own line: cells are placed by the arrangement, never by the layout.
    if (m_InLayout)
        std::fprintf(file, "Name=%s,XPOS=%d,YPOS=%d,WIDTH=%d,HEIGHT=%d,NEXTTAB=%s,PREVTAB=%s\n",
                     m_Name.c_str(), m_X, m_Y, m_Width, m_Height, m_NextTab.c_str(),
                     m_PrevTab.c_str());
}

void CListBox::ApplyLayout()
{
    // The base operation with the cells out of sight, so that only the box's own lines apply.
    std::vector<CScreenObject*> cells;
    cells.swap(m_Children);
    CScreenObject::ApplyLayout();
    m_Children.swap(cells);
}

void CListBox::HandleEvent(const std::string& target, const std::string& message)
{
    if (target == "BUTMOVED") {
        std::string value;
        if (GetKeyValue(message, "POS", value)) {
            Arrange(std::atoi(value.c_str()), m_Spacing);
            Redraw();
        }
    }
    CScreenObject::HandleEvent(target, message);
}

void CListBox::Draw()
{
    if (!m_Visible || !TestClipRect(m_X, m_Y, m_Width, m_Height)) return;
    int cx, cy, cw, ch;
    GetClipRect(&cx, &cy, &cw, &ch);
    IntersectClipRect(m_X, m_Y, m_Width, m_Height - 1);
    if (m_BackColour.m_Value != 0)
        if (CSurface* back = GetBackBuffer()) back->FillRect(m_X, m_Y, m_Width, m_Height, m_BackColour);
    // Last to first: earlier cells end up on top of later ones.
    for (size_t i = m_Children.size(); i > 0; --i)
        if (i <= m_Children.size() && m_Children[i - 1] != nullptr) m_Children[i - 1]->Draw();
    SetClipRect(cx, cy, cw, ch);
}

void CListBox::Show()
{
    CScreenObject::Show();
    Arrange(0, m_Spacing);
}

int CListBox::LayOutGrid(int spacing, int row, int* rowTop)
{
    m_Rows = static_cast<int>(m_Children.size()) / m_Columns;
    if (rowTop != nullptr) *rowTop = m_Y;
    int y = m_Y;
    for (int r = 0; r < m_Rows; ++r) {
        if (rowTop != nullptr && r == row) *rowTop = y;
        int x = m_X;
        int rowHeight = 0;
        for (int c = 0; c < m_Columns; ++c) {
            CScreenObject* cell = m_Children[static_cast<size_t>(r) * m_Columns + c];
            if (cell == nullptr) continue;
            cell->MoveBy(x - cell->GetX(), y - cell->GetY());
            x += cell->GetWidth() + spacing;
            rowHeight = std::max(rowHeight, cell->GetHeight());
        }
        y += rowHeight + spacing;
    }
    return y - m_Y;
}

void CListBox::ShowOrHideCell(CScreenObject* cell)
{
    if (cell->GetY() > m_Y + m_Height || cell->GetY() + cell->GetHeight() < m_Y) cell->Hide();
    else cell->Show();
}

void CListBox::ScrollCells(int offset)
{
    for (size_t i = 0; i < m_Children.size(); ++i) {
        CScreenObject* cell = m_Children[i];
        if (cell == nullptr) continue;
        cell->MoveBy(0, -offset);
        ShowOrHideCell(cell);
    }
}

void CListBox::Arrange(int scrollPercent, int spacing)
{
    m_Spacing = spacing;
    if (scrollPercent < 0) scrollPercent = m_ScrollPercent;
    m_ScrollPercent = scrollPercent;
    m_ContentHeight = LayOutGrid(spacing, -1, nullptr);
    if (m_ContentHeight > m_Height) {
        ScrollCells(ScaleByPercent(m_ContentHeight - m_Height, scrollPercent));
        if (m_ScrollThumb != nullptr) m_ScrollThumb->SetScrollPos(scrollPercent);
    } else if (m_ScrollThumb != nullptr) {
        m_ScrollThumb->SetScrollPos(0);
    }
}

void CListBox::ArrangeFromRow(int row, int spacing)
{
    m_Spacing = spacing;
    int rowTop = m_Y;
    m_ContentHeight = LayOutGrid(spacing, row, &rowTop);
    if (m_ContentHeight > m_Height) {
        int offset = rowTop - m_Y;
        ScrollCells(offset);
        // The thumb shows where that row lies in the scrollable range (past the end counts as
        // the end).
        if (m_ScrollThumb != nullptr) {
            long long percent = static_cast<long long>(offset) * 100 / (m_ContentHeight - m_Height);
            m_ScrollThumb->SetScrollPos(static_cast<int>(std::clamp(percent, 0LL, 100LL)));
        }
    } else if (m_ScrollThumb != nullptr) {
        m_ScrollThumb->SetScrollPos(0);
    }
}

void CListBox::SortByColumn(int column, bool descending, bool numeric, bool currency)
{
    if (column >= m_Columns) column = m_Columns - 1;
    if (column < 0) column = 0;
    m_Rows = static_cast<int>(m_Children.size()) / m_Columns;

    std::vector<SortItem> items;
    items.reserve(m_Rows);
    for (int k = 0; k < m_Rows; ++k) {
        CScreenObject* cell = m_Children[static_cast<size_t>(k) * m_Columns + column];
        const std::string* text = cell != nullptr ? cell->GetText() : nullptr;
        std::string value = text != nullptr ? *text : std::string();
        SortItem item{static_cast<unsigned>(k), std::string(), -1};
        if (!numeric) {
            item.text = std::move(value);
        } else {
            if (currency) value = JoinTokens(JoinTokens(value, "\xA3", ""), ",", "");
            item.key = StringToInt(value);
        }
        items.push_back(std::move(item));
    }
    MergeSort(items, descending);

    // Whole rows move; the cells of an incomplete last row stay behind them.
    std::vector<CScreenObject*> reordered;
    reordered.reserve(m_Children.size());
    for (const SortItem& item : items) {
        for (int c = 0; c < m_Columns; ++c)
            reordered.push_back(m_Children[static_cast<size_t>(item.row) * m_Columns + c]);
        DebugOut("%s\n", item.text.c_str());
    }
    for (size_t i = static_cast<size_t>(m_Rows) * m_Columns; i < m_Children.size(); ++i)
        reordered.push_back(m_Children[i]);
    m_Children.swap(reordered);

    Arrange(0, 0);
    Redraw();
}

namespace {
// How far in from its box a left-justified text is drawn.
constexpr int kTextInset = 4;
} // namespace

void CTextListBox::Arrange(int scrollPercent, int spacing)
{
    m_Spacing = spacing;
    int penX = 0, penY = 0;
    CScreenObject* previous = nullptr;
    for (size_t i = 0; i < m_Children.size(); ++i) {
        CScreenObject* child = m_Children[i];
        if (child == nullptr) continue;
        auto* text = dynamic_cast<CTextObject*>(child);
        if (text != nullptr && text->GetTextEndX() > 0) {
            // The text's first line starts where the previous text ended.
            text->WrapText(0, "", penX);
            text->SetPosition(0, penY);
            penX = text->GetTextEndX();
            penY += text->GetTextEndY();
        } else {
            // Text is drawn a few pixels in from its box: a widget after it on the line keeps
            // clear of its last glyph by as much again.
            const auto* before = dynamic_cast<const CTextObject*>(previous);
            const int gap = before != nullptr && before->GetTextEndX() > 0 ? 2 * kTextInset : 0;
            if (penX + gap + child->GetWidth() > m_Width) {
                penX = 0;
                if (previous != nullptr) penY = previous->GetY() + previous->GetHeight();
            } else {
                penX += gap;
            }
            child->SetPosition(penX, penY);
            penX += child->GetWidth();
        }
        previous = child;
    }
    m_ContentHeight = penY;
    // Applied also when the text is shorter than the box.
    int offset = ScaleByPercent(m_ContentHeight - m_Height, scrollPercent);
    for (size_t i = 0; i < m_Children.size(); ++i) {
        CScreenObject* child = m_Children[i];
        if (child == nullptr) continue;
        child->MoveBy(m_X, m_Y - offset);
        ShowOrHideCell(child);
    }
    if (m_ScrollThumb != nullptr) m_ScrollThumb->SetScrollPos(scrollPercent);
}

void CTableListBox::Arrange(int scrollPercent, int spacing)
{
    m_Spacing = spacing;
    m_Rows = static_cast<int>(m_Children.size()) / m_Columns;
    // The range is that of the previous arrangement.
    int range = m_ContentHeight - m_Height;
    if (range < 0) scrollPercent = 0;
    int offset = ScaleByPercent(range, scrollPercent);
    int y = m_Y - offset;
    int rowHeight = 0;
    if (!m_Children.empty() && m_Children[0] != nullptr) rowHeight = m_Children[0]->GetHeight();
    for (int r = 0; r < m_Rows; ++r) {
        int x = m_X;
        bool visible = !(y > m_Y + m_Height || y + rowHeight < m_Y);
        for (int c = 0; c < m_Columns; ++c) {
            CScreenObject* cell = m_Children[static_cast<size_t>(r) * m_Columns + c];
            CScreenObject* head = m_Children[static_cast<size_t>(c)];
            int width = head != nullptr ? head->GetWidth() : 0;
            if (cell != nullptr) {
                cell->SetX(visible ? x : GetScreenWidth());
                cell->SetY(y);
                cell->SetWidth(width);
            }
            x += width;
        }
        y += kRowPitch;
    }
    m_ContentHeight = m_Rows * kRowPitch;
    if (m_ScrollThumb != nullptr) m_ScrollThumb->SetScrollPos(scrollPercent);
}
