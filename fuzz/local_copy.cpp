// Arbitrary bytes as a local copy of the diary, news, tables or mail screens. Whatever is
// read must come back field for field when written out and read again.
#include "screens/competition/local_copy.h"
#include "screens/competition/mail_screen.h"
#include "screens/competition/news_screen.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> fields = SplitLocalCopyFields(input);
    for (const std::string& field : fields)
        if (field.find('~') != std::string::npos || field == " ") std::abort();

    // Line breaks inside a field are the one thing the writer changes (into blanks).
    std::vector<std::string> carried = fields;
    for (std::string& field : carried) {
        for (char& c : field)
            if (c == '\r' || c == '\n') c = ' ';
        if (field == " ") field.clear();
    }
    if (SplitLocalCopyFields(JoinLocalCopyFields(fields)) != carried) std::abort();

    // The news file: six fields a story, the last story filled up with empty fields.
    const std::vector<CNewsEntry> stories = NewsStoriesFromFields(fields);
    if (stories.size() != (fields.size() + 5) / 6) std::abort();
    std::vector<std::string> padded = fields;
    padded.resize(stories.size() * 6);
    if (NewsFileFields(stories) != padded) std::abort();
    // The same fields as a mail folder: fourteen a mail, the last one perhaps cut short, and
    // written out again they read back as the same mails.
    const std::list<CMailRecord> mails = MailFolderFromFields(fields);
    if (mails.size() != (fields.size() + 13) / 14) std::abort();
    const std::string written = JoinLocalCopyFields(MailFolderFields(mails));
    const std::list<CMailRecord> again = MailFolderFromFields(SplitLocalCopyFields(written));
    if (again.size() != mails.size()) std::abort();
    for (auto a = mails.begin(), b = again.begin(); a != mails.end(); ++a, ++b)
        if (a->ListNumber != b->ListNumber || a->Opened != b->Opened || b->Selected != 0) std::abort();
    return 0;
}
