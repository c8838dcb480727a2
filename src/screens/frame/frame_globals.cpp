#include "screens/frame/frame_globals.h"

#include "data/offline_copies.h"
#include "ui/fe_graphic.h"

unsigned char g_Quitting;
int32_t g_TimeReply;
int g_ServerTime = -1;

std::string g_CallPartner;
unsigned char g_CallRinging;
std::atomic<unsigned char> g_WaitAnimRunning {0};
std::atomic<int> g_WaitBallFrame {0};

namespace {
CFEGraphic& WaitBallGraphic()
{
    static CFEGraphic* graphic = new CFEGraphic(); // lives until the process ends
    return *graphic;
}
} // namespace

CFEGraphic& g_WaitBallGraphic = WaitBallGraphic();
std::string g_ChatBoxState = "Down";
int g_NextMatchAlertTime;
