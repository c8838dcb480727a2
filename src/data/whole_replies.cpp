/*
 * Keeps one counter per reply name in a map behind a single mutex, so either thread may count or
 * read.
 */
#include "data/whole_replies.h"

#include <map>
#include <mutex>

namespace {

std::mutex g_CountsLock;
std::map<std::string, unsigned> g_Counts;

} // namespace

void CountWholeReply(const std::string& name)
{
    std::lock_guard<std::mutex> hold(g_CountsLock);
    ++g_Counts[name];
}

unsigned WholeReplyCount(const std::string& name)
{
    std::lock_guard<std::mutex> hold(g_CountsLock);
    const auto found = g_Counts.find(name);
    // A name that was never counted reads 0.
    return found != g_Counts.end() ? found->second : 0;
}
