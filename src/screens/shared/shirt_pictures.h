#pragma once
// Names of the club shirt pictures: "shirts\<nationality>\<club name>_Home" and "_Away", with
// the words of the name joined by single blanks.
#include <string>

// "shirts\" + nationality + "\" + the club name's words joined by single blanks (no blank at
// either end).
std::string ShirtPictureBase(const std::string& nationality, const std::string& clubName);
std::string HomeShirtPicture(const std::string& nationality, const std::string& clubName);
std::string AwayShirtPicture(const std::string& nationality, const std::string& clubName);
