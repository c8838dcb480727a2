// The client's entry point; the start-up routine comes with the shell.
#include "platform/settings.h"

int main()
{
    ReadInstallSettings();
    ReadSettings();
    return 0;
}
