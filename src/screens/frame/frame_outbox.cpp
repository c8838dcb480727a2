// The outbox: offers, contracts and sackings composed from a mail template. Its per-frame
// step takes at most one template record; its events are the outbox buttons and amounts.
#include "screens/frame/common_screen.h"
#include "screens/frame/outbox.h"

void CCommonScreen::OutboxStep()
{
    OutboxTemplateStep(m_OutboxRequest);
}

bool CCommonScreen::HandleOutboxEvent(const std::string& target, const std::string& message)
{
    return OutboxEvent(target, message, m_OutboxRequest);
}
