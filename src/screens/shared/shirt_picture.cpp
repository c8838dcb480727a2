#include "screens/shared/shirt_picture.h"

#include "platform/tokenizer.h"

std::string ShirtPictureName(const std::string& nationality, const std::string& clubName,
                             const std::string& kit)
{
    std::string name = JoinTokens(clubName, " ", " ");
    // A leading run of blanks comes back as one separator in front.
    if (!name.empty() && name.front() == ' ') name.erase(0, 1);
    return "shirts\\" + nationality + "\\" + name + kit;
}
