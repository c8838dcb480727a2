// Calls between managers through the frame's header: the ringing flash, answering and hanging
// up, and the call protocol.
#include "screens/frame/common_screen.h"
#include "screens/frame/telepaging.h"

void CCommonScreen::RingFlashStep()
{
    ::RingFlashStep();
}

bool CCommonScreen::HandleTelepagingEvent(const std::string& target, const std::string& message)
{
    return HandleCallHeaderEvent(target, message);
}

void CCommonScreen::AnswerCallOnScreenChange()
{
    AnswerRingingCallOnScreenChange();
}
