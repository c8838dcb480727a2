#include "commands/mail_markup.h"

#include "platform/tokenizer.h"

namespace {

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

CMailMarkup ReadMailMarkup(const std::string& body)
{
    CMailMarkup markup;
    CTokenizer scan(body, "[");
    scan.FirstToken();  // the text before the first item
    do {
        // The item keeps its "[": it runs from there up to the next "]" or the end.
        scan.SetDelimiters("]");
        const std::string item = scan.NextToken();

        // Only the text before the item's first "|" counts; runs of a delimiter count as
        // one and a missing part reads "".
        CTokenizer head(item, "|");
        CTokenizer wordAndRest(head.NextToken(), ":");
        const std::string word = wordAndRest.NextToken();
        CTokenizer idAndLabel(wordAndRest.NextToken(), "=");
        const std::string id = idAndLabel.NextToken();
        const std::string label = idAndLabel.NextToken();

        scan.SetDelimiters("[");
        scan.NextToken();  // the text between this item and the next

        if (Contains(word, "[reply")) {
            if (Contains(label, "Accept the offer"))
                markup.AcceptID = id;
            else if (Contains(label, "Decline the offer"))
                markup.DeclineID = id;
            else if (Contains(label, "Counter the offer"))
                markup.CounterID = id;
        } else if (Contains(word, "[data")) {
            markup.DataNames += id + "|";
            markup.DataValues += label + "|";
        }
    } while (scan.HasMoreTokens());
    return markup;
}
