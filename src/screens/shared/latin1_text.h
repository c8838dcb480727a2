#pragma once
// The program's texts are Latin-1; the window system takes UTF-8.
#include <string>

std::string Latin1ToUtf8(const std::string& latin1);
