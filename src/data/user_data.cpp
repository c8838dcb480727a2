/*
 * Builds the single store: each record is constructed with a name handed to its base. Disp is
 * given "Tables", and Scout and Search are both given "FindPlayer", which matches the header's
 * notes on shared locks. The constructor also fills the competition table once; after that,
 * CompetitionName only reads it.
 */
#include "data/user_data.h"

CUserData::CUserData()
    : CServerData("UserData"),
      General("General"),
      NewsFlash("NewsFlash"),
      History("History"),
      TransferHistory("TransferHistory"),
      TransferBid("TransferBid"),
      MatchDay("MatchDay"),
      Results("Results"),
      News("News"),
      TOW("TOW"),
      MatchStats("MatchStats"),
      PrevMeetings("PrevMeetings"),
      Fixtures("Fixtures"),
      Mail("Mail"),
      MailTemplate("MailTemplate"),
      Chat("Chat"),
      Time("Time"),
      Tables("Tables"),
      Training("Training"),
      Disp("Tables"),
      Scout("FindPlayer"),
      Search("FindPlayer"),
      Stadium("Stadium"),
      Tournament("Tournament"),
      GameInfo("GameInfo"),
      FixtureSlot("FixtureSlot"),
      Error("Error"),
      Next("Next"),
      Transfer("Transfer"),
      MetaMOTD("MetaMOTD"),
      MetaManagerInfo("MetaManagerInfo"),
      MetaAvailableLayers("MetaAvailableLayers"),
      MetaAvailableCalendars("MetaAvailableCalendars"),
      MetaAvailableDivisions("MetaAvailableDivisions"),
      MetaClubSearchResult("MetaClubSearchResult"),
      MetaClubSearchEnd("MetaClubSearchEnd"),
      MetaManagerHistory("MetaManagerHistory"),
      MetaJoinClubResult("MetaJoinClubResult"),
      MetaClientMovement("MetaClientMovement"),
      MetaRedirect("MetaRedirect"),
      PlayerList("PlayerList"),
      TeamList("TeamList"),
      ManagerList("ManagerList")
{
    // Pairs of code and display name, with each code appearing once.
    static const char* const competitions[][2] = {
        {"DP", "PREMIERSHIP"},      {"D1", "1ST DIVISION"}, {"D2", "2ND DIVISION"},
        {"D3", "3RD DIVISION"},     {"DC", "CONFERENCE"},   {"CL", "CHAMPIONS LEAGUE"},
        {"EU", "UEFA CUP"},         {"CS", "CHARITY SHIELD"}, {"LC", "LEAGUE CUP"},
        {"EN", "FA CUP"},
    };
    // emplace leaves an existing key alone, so a repeated code would keep its first name.
    for (const auto& entry : competitions) CompetitionNames.emplace(entry[0], entry[1]);
}

std::string CUserData::CompetitionName(const std::string& code) const
{
    const auto it = CompetitionNames.find(code);
    // An unknown code such as "XX" yields an empty string without inserting a key, which leaves
    // the map unchanged and lets the method stay const.
    return it == CompetitionNames.end() ? std::string() : it->second;
}

CUserData* GetUserData()
{
    // Made on first use, so the lock table it relies on is always there before it.
    static CUserData store;
    // C++ runs the construction of a function-local static exactly once, even when the first calls
    // come from several threads at the same time.
    return &store;
}
