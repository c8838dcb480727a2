#pragma once
// The local copies that the diary, news, league tables and mail screens keep in the Data
// folder: one line without a line break, every field followed by "~". An empty field is
// written as one blank, and a "~", CR or LF inside a value as a blank, so that no value can
// end a field or the line. The reader takes a run of "~" as one separator and a lone blank
// as an empty field.
#include <string>
#include <vector>

std::string JoinLocalCopyFields(const std::vector<std::string>& fields);
std::vector<std::string> SplitLocalCopyFields(const std::string& text);

// The file name as the program spells it ("Data\MYNEWS.TXT"), under the installation folder.
// The writer fills a temporary file beside it and renames it into place, so a failed write
// leaves the old copy whole. The reader returns false when there is no copy.
bool WriteLocalCopy(const std::string& name, const std::vector<std::string>& fields);
bool ReadLocalCopy(const std::string& name, std::vector<std::string>& fields);
