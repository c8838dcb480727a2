#pragma once
// Names of the shirt pictures of a club: "shirts\<nationality>\<club name>", the name's words
// joined by single blanks, followed by "_Home"/"_Away" (any letter case finds the file).
#include <string>

std::string ShirtPictureBase(const std::string& nationality, const std::string& clubName);
// The picture that shows no shirt.
constexpr const char* kNoShirtPicture = "shirts\\invisible";
