/*
 * Packs a list of texts into one line in which every field ends in "~", unpacks such a line, and
 * stores or loads it as a whole data file by name.
 */
#include "screens/competition/local_copy.h"

#include "platform/files.h"

std::string JoinLocalCopyFields(const std::vector<std::string>& fields)
{
    std::string text;
    for (const std::string& field : fields) {
        // For example {"a", "", "b~c"} becomes "a~ ~b c~", which reads back as "a", "", "b c".
        if (field.empty()) {
            text += ' ';
        } else {
            for (char c : field) text += (c == '~' || c == '\r' || c == '\n') ? ' ' : c;
        }
        text += '~';
    }
    return text;
}

std::vector<std::string> SplitLocalCopyFields(const std::string& text)
{
    std::string body = text;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();

    std::vector<std::string> fields;
    size_t at = 0;
    while (at < body.size()) {
        // Skipping each "~" here means a run such as "a~~b~" gives only "a" and "b"; a value that
        // is exactly one blank reads back as empty.
        if (body[at] == '~') {
            ++at;
            continue;
        }
        const size_t end = body.find('~', at);
        std::string field = body.substr(at, end == std::string::npos ? std::string::npos : end - at);
        fields.push_back(field == " " ? std::string() : field);
        if (end == std::string::npos) break;
        at = end;
    }
    return fields;
}

bool WriteLocalCopy(const std::string& name, const std::vector<std::string>& fields)
{
    return ReplaceDataFile(name.c_str(), JoinLocalCopyFields(fields));
}

bool ReadLocalCopy(const std::string& name, std::vector<std::string>& fields)
{
    std::string text;
    if (!ReadDataFileText(name.c_str(), text)) return false;
    fields = SplitLocalCopyFields(text);
    return true;
}
