#pragma once
// Picture names of a club's shirts: "shirts\" + nationality + "\" + tidied club name + ending.
#include <string>

// Drops leading and trailing blanks and turns every run of blanks inside into one blank.
std::string TidyClubName(const std::string& name);
// ending is "_Home" or "_home" (picture names are found without regard to case).
std::string ShirtPictureName(const std::string& nationality, const std::string& clubName,
                             const std::string& ending);
