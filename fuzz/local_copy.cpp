// Arbitrary bytes as a local copy of the diary, news, tables or mail screens. Whatever is
// read must come back field for field when written out and read again.
#include "screens/competition/local_copy.h"
#include "screens/competition/tables_screen.h"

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

    // The league tables' copy: whatever was read is written back as exactly its 1875 fields.
    static CLeagueTablesText tables;
    ReadTablesFileFields(fields, tables);
    if (TablesFileFields(tables).size() != 1875) std::abort();
    return 0;
}
