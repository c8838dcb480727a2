#include "screens/shared/shirt_pictures.h"

#include "platform/tokenizer.h"

std::string ShirtPictureBase(const std::string& nationality, const std::string& clubName)
{
    std::string words = JoinTokens(clubName, " ", " ");
    // A leading run of blanks comes back as one blank in front; picture names have none.
    if (!words.empty() && words.front() == ' ') words.erase(0, 1);
    return "shirts\\" + nationality + "\\" + words;
}

std::string HomeShirtPicture(const std::string& nationality, const std::string& clubName)
{
    return ShirtPictureBase(nationality, clubName) + "_Home";
}

std::string AwayShirtPicture(const std::string& nationality, const std::string& clubName)
{
    return ShirtPictureBase(nationality, clubName) + "_Away";
}
