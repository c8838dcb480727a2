/*
 * Shirt picture path without its kit suffix: the nationality folder, then the club name's words
 * joined by single blanks.
 */
#include "screens/shared/shirt_names.h"

#include "platform/tokenizer.h"

std::string ShirtPictureBase(const std::string& nationality, const std::string& clubName)
{
    std::string words = JoinTokens(clubName, " ", " ");
    if (!words.empty() && words.front() == ' ') words.erase(0, 1);
    return "shirts\\" + nationality + "\\" + words;
}
