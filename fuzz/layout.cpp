// Layout text: the line reader, the key lookup and the application of the lines to objects.
#include "ui/layout.h"
#include "ui/screen.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CScreen* screen = [] {
        auto* s = new CScreen("FuzzScr");
        s->AddChild(new CScreenObject("ButOk"));
        s->AddChild(new CScreenObject("B"));
        return s;
    }();
    std::string text(reinterpret_cast<const char*>(data), size);

    // Each line as an event message would be looked up.
    std::string value;
    for (const char* key : {"Name", "XPOS", "ChangeGraphic", "POS", "TEXT"})
        GetKeyValue(text, key, value);

    ClearLayout();
    if (size > 0) {
        FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
        if (file != nullptr) {
            ReadLayoutLines(file);
            std::fclose(file);
        }
    }
    screen->ApplyLayout();
    return 0;
}
