#pragma once
// Shirt pictures: "shirts\<nationality>\<club name>_Home" (or "_Away"), the club name with
// its outer blanks removed and every run of inner blanks made one.
#include <string>

std::string ShirtPictureName(const std::string& nationality, const std::string& clubName,
                             const std::string& kit);
