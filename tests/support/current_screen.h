#pragma once
// Makes a bare screen object of a name current, for code that asks which screen is current
// (the live match commands). "" leaves no screen current. Interface-thread only.
#include "ui/screen_manager.h"
#include "ui/screen_object.h"

#include <string>

inline void MakeScreenCurrent(const std::string& name)
{
    if (!name.empty() && FindObject(name) == nullptr) RegisterScreen(new CScreenObject(name));
    ChangeScreenNow(name);
}
