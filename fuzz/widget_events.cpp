// Text that comes from the server reaching the widgets: record lines for data texts, message
// texts for dialogues, option lists for value cyclers, and cell texts sorted as numbers, money
// or text. Input: one byte of columns and sort flags, a first line used as the message, then
// one cell text per line.
#include "ui/choice_buttons.h"
#include "ui/data_text.h"
#include "ui/list_box.h"
#include "ui/popup.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {

class Cell : public CScreenObject {
public:
    Cell(std::string text) : CScreenObject("Cell"), m_Text(std::move(text)) {}
    std::string* GetText() override { return &m_Text; }
    std::string m_Text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CTextData* text = new CTextData("Data1", "REC", "NAME", "mbRoman14", CColour(0u));
    static CDialogue* dialogue = new CDialogue("Msg", "error", "ButOk=OK");
    if (size == 0) return 0;
    int flags = data[0];
    std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::istringstream lines(rest);
    std::string message;
    std::getline(lines, message);

    text->HandleEvent("REC", message);
    dialogue->HandleEvent("Msg", "ChangeText=" + message);
    CListButton cycler("Cyc", message, "training");
    cycler.SetSelection(flags - 128);
    cycler.HandleEvent("CycRht", "LUp");
    cycler.HandleEvent("CycLft", "LUp");

    CListBox list("Lst", "", (flags & 3) - 1, CColour(0u));
    CTableListBox table("Tbl", "", (flags & 3) + 1, CColour(0u));
    std::string cellText;
    while (std::getline(lines, cellText)) {
        list.AddChild(new Cell(cellText));
        table.AddChild(new Cell(cellText));
    }
    for (int column = -1; column <= 4; ++column) {
        list.SortByColumn(column, (flags & 4) != 0, (flags & 8) != 0, (flags & 16) != 0);
        table.SortByColumn(column, (flags & 32) != 0, true, (flags & 64) != 0);
    }
    list.HandleEvent("BUTMOVED", message);
    table.Arrange(flags - 128, 0);
    list.DeleteChildren();
    table.DeleteChildren();
    cycler.DeleteChildren();
    DeleteDeferredObjects();
    return 0;
}
