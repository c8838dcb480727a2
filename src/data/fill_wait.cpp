/*
 * Keeps a per-thread pointer to the outermost open fill; a fill made while one is open records it
 * as m_Outer and leaves the pointer alone. Time left is the wait limit minus the thread's waiting
 * time since that outermost fill opened.
 */
#include "data/fill_wait.h"

#include "data/accessors.h"

namespace {

thread_local CFillWait* t_Current = nullptr;

} // namespace

CFillWait::CFillWait() : m_Outer(t_Current), m_Start(WaitedMsOnThisThread())
{
    if (m_Outer == nullptr) t_Current = this;
}

CFillWait::~CFillWait()
{
    // Only the outermost fill clears the pointer, so a nested fill that closes leaves its outer
    // fill in force.
    if (t_Current == this) t_Current = nullptr;
}

unsigned CFillWait::RemainingOfCurrent()
{
    const unsigned limit = GetWaitLimit();
    const CFillWait* fill = t_Current;
    if (fill == nullptr) return limit;
    if (fill->m_Expired) return 0;
    const uint32_t spent = WaitedMsOnThisThread() - fill->m_Start;
    // With a limit of 30000, 12000 ms spent leaves 18000; 31000 spent gives 0 rather than an
    // unsigned wrap.
    return spent >= limit ? 0 : limit - spent;
}

void CFillWait::ExpireCurrent()
{
    if (t_Current != nullptr) t_Current->m_Expired = true;
}

bool CFillWait::Expired() const
{
    const CFillWait* root = m_Outer != nullptr ? m_Outer : this;
    return root->m_Expired || WaitedMsOnThisThread() - root->m_Start >= GetWaitLimit();
}
