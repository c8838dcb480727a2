#include "screens/shared/shirt_picture.h"

#include "platform/tokenizer.h"

std::string TidyClubName(const std::string& name)
{
    std::string tidy = JoinTokens(name, " ", " ");
    // JoinTokens keeps one blank for a leading run.
    if (!tidy.empty() && tidy.front() == ' ') tidy.erase(0, 1);
    return tidy;
}

std::string ShirtPictureName(const std::string& nationality, const std::string& clubName,
                             const std::string& ending)
{
    return "shirts\\" + nationality + "\\" + TidyClubName(clubName) + ending;
}
