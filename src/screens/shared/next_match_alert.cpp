/*
 * Kick-off minus 10800 seconds, or server time plus 600000 when kick-off reads as 0, clamped to an
 * int.
 */
#include "screens/shared/next_match_alert.h"

#include "platform/tokenizer.h"

int NextMatchAlertTime(const std::string& kickOff, int serverTime)
{
    const long long time = StringToInt(kickOff);
    return ClampToInt(time == 0 ? static_cast<long long>(serverTime) + 600000 : time - 10800);
}
