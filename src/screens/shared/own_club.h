#pragma once
// Which club of a row is the manager's own.
#include <string>

// A row's club is the own one only when the own club's ID is known: with none, a row whose
// club ID is empty is nobody's.
inline bool IsOwnClub(const std::string& teamId, const std::string& ownId)
{
    return !ownId.empty() && teamId == ownId;
}
