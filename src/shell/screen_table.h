#pragma once
// The 27 screen objects of the client, built once at start-up in this order and registered
// under the screen root.

// Names in the order they are built and registered.
extern const char* const kScreenNames[27];
void BuildScreens();
