/*
 * Keeps the names and values of the last mail behind one mutex, and each function holds it for its
 * whole body, so a walk never sees lists from two different mails.
 */
#include "data/mail_vars.h"

#include <mutex>

namespace {

std::mutex g_MailVarsMutex;
CTokenizer g_MailVarNames;
CTokenizer g_MailVarValues;

} // namespace

void SetMailVars(const std::string& names, const std::string& values)
{
    std::lock_guard<std::mutex> hold(g_MailVarsMutex);
    g_MailVarNames = CTokenizer(names, "|");
    g_MailVarValues = CTokenizer(values, "|");
}

void ClearMailVars()
{
    std::lock_guard<std::mutex> hold(g_MailVarsMutex);
    g_MailVarValues = CTokenizer("", "|");
    g_MailVarNames = CTokenizer("", "|");
}

void WalkMailVars(const std::function<void(CTokenizer& names, CTokenizer& values)>& walk)
{
    std::lock_guard<std::mutex> hold(g_MailVarsMutex);
    // walk must not call SetMailVars or ClearMailVars, because the mutex is not recursive.
    walk(g_MailVarNames, g_MailVarValues);
}
