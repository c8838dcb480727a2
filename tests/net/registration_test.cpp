/*
 * Checks the front-end client's table of server words. After initCommands each word of the table
 * below must create, in any letter case, a command of the listed class with the listed tabular
 * flag, a pointer back to the creating client and the packet's fields. A second initCommands must
 * leave the count and each stored prototype unchanged.
 */
#include "commands/club_commands.h"
#include "commands/competition_commands.h"
#include "commands/fe_client.h"
#include "commands/history_commands.h"
#include "commands/lobby_commands.h"
#include "commands/mail_commands.h"
#include "commands/match_commands.h"
#include "commands/news_commands.h"
#include "commands/season_commands.h"
#include "commands/stats_commands.h"
#include "commands/team_commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

// A dynamic_cast check, so an object of a class derived from T passes as well.
template <class T>
bool IsA(const Kelvor::Plix::Command* command)
{
    return dynamic_cast<const T*>(command) != nullptr;
}

// One expected registration: the word as the server sends it, a check of the created command's
// class and the value isTabular must return.
struct Word {
    const char* word;
    std::function<bool(const Kelvor::Plix::Command*)> isClass;
    bool tabular;
};

// Built once on first call and shared by both tests; SAY and WHISPER both expect CChatCommand, so
// one class may serve several words.
const std::vector<Word>& Words()
{
    static const std::vector<Word> words = {
        {"SEASON", IsA<CSeasonCommand>, false},
        {"INIT", IsA<CInitCommand>, false},
        {"MANAGER", IsA<CManagerCommand>, false},
        {"WHO", IsA<CWhoCommand>, false},
        {"NEWSFLASH", IsA<CNewsFlashCommand>, false},
        {"HISTORY", IsA<CHistoryCommand>, true},
        {"TRANSFERHISTORY", IsA<CTransferHistoryCommand>, true},
        {"TRANSFERBIDS", IsA<CTransferBidCommand>, true},
        {"TEAM", IsA<CTeamCommand>, false},
        {"STADIUM", IsA<CStadiumCommand>, false},
        {"PLAYER", IsA<CPlayerCommand>, true},
        {"NEXTMATCH", IsA<CNextMatchCommand>, false},
        {"MATCHINIT", IsA<CMatchInitCommand>, false},
        {"MATCHBALANCE", IsA<CMatchBalanceCommand>, false},
        {"MATCHEVENT", IsA<CMatchEventCommand>, false},
        {"MATCHSCORE", IsA<CMatchScoreCommand>, false},
        {"MATCHSTART", IsA<CMatchStartCommand>, false},
        {"MATCHSTOP", IsA<CMatchStopCommand>, false},
        {"MATCHINJURY", IsA<CMatchInjuryCommand>, false},
        {"MATCHSUBSTITUTE", IsA<CMatchSubstituteCommand>, false},
        {"MATCHSTATE", IsA<CMatchStateCommand>, false},
        {"MATCHCARD", IsA<CMatchSentOffCommand>, false},
        {"MATCHTACTICS", IsA<CMatchTacticsCommand>, false},
        {"PREVMEETINGS", IsA<CPrevMeetingsCommand>, false},
        {"RESULTS", IsA<CResultsCommand>, true},
        {"NEWS", IsA<CNewsCommand>, false},
        {"TOW", IsA<CTOWCommand>, false},
        {"MATCHSTATS", IsA<CMatchStatsCommand>, false},
        {"FIXTURES", IsA<CFixturesCommand>, true},
        {"TIME", IsA<CTimeCommand>, false},
        {"MAIL", IsA<CMailCommand>, false},
        {"RESOURCE", IsA<CMailTemplateCommand>, false},
        {"SAY", IsA<CChatCommand>, false},
        {"WHISPER", IsA<CChatCommand>, false},
        {"PAGE", IsA<CPageCommand>, false},
        {"CHATWHO", IsA<CChatWhoCommand>, false},
        {"LEAGUETABLE", IsA<CTablesCommand>, true},
        {"TRAINING", IsA<CTrainingCommand>, false},
        {"DISCIPLINE", IsA<CDispCommand>, false},
        {"TRANSFERLIST", IsA<CTransferCommand>, false},
        {"SEARCHRESULT", IsA<CSearchCommand>, false},
        {"SCOUTRESULT", IsA<CScoutCommand>, false},
        {"TOURNAMENT", IsA<CTournamentCommand>, false},
        {"GAMEINFO", IsA<CGameInfoCommand>, false},
        {"FIXTURESLOT", IsA<CFixtureSlotCommand>, false},
        {"ERROR", IsA<CErrorCommand>, false},
        {"@ERR", IsA<CAtErrorCommand>, false},
        {"MOTD", IsA<CMetaMessageOTDayCommand>, false},
        {"MGIN", IsA<CMetaManagerInfoCommand>, false},
        {"AL", IsA<CMetaAvailableLayersCommand>, false},
        {"AC", IsA<CMetaAvailableCalendarsCommand>, false},
        {"AD", IsA<CMetaAvailableDivisionsCommand>, false},
        {"CSR", IsA<CMetaClubSearchResultCommand>, false},
        {"CSC", IsA<CMetaClubSearchEndCommand>, false},
        {"JCR", IsA<CMetaJoinClubResultCommand>, false},
        {"MHI", IsA<CMetaManagerHistoryCommand>, false},
        {"ACK", IsA<CMetaClientMovementACKCommand>, false},
        {"ERR", IsA<CMetaClientMovementERRCommand>, false},
        {"CLGO", IsA<CMetaRedirectCommand>, false},
        {"GDAY", IsA<CMetaClientMovementGDAYCommand>, false},
        {"HELLO", IsA<CMetaClientMovementHELLOCommand>, false},
        {"BYE", IsA<CMetaClientMovementBYECommand>, false},
        {"@PONG", IsA<CPongCommand>, false},
    };
    return words;
}

std::string Lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Lower-cases only the even positions, so "SEASON" becomes "sEaSoN", mixing both cases within one
// word.
std::string Mixed(std::string text)
{
    for (size_t i = 0; i < text.size(); i += 2)
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    return text;
}

} // namespace

TEST(Registration, EveryWordFindsItsClassInAnyCase)
{
    CFEClient client(nullptr);
    client.initCommands();
    // With every word of the table found below, no word is registered beyond it.
    EXPECT_EQ(client.getCommands().size(), Words().size());

    for (const Word& w : Words()) {
        // Each word is tried as written, all lower case and mixed, for instance "@ERR", "@err" and
        // "@ErR".
        for (const std::string& spelling : {std::string(w.word), Lower(w.word), Mixed(w.word)}) {
            // The "|ID=1" suffix shows the packet's fields reach the created command; reading it
            // back as "id" shows lookup ignores case there too.
            const auto command = client.createCommand(Packet(spelling + "|ID=1"));
            ASSERT_NE(command, nullptr) << spelling;
            EXPECT_TRUE(w.isClass(command.get())) << spelling;
            EXPECT_EQ(command->isTabular(), w.tabular) << spelling;
            // The command must point back at the client that created it.
            EXPECT_EQ(command->getClient(), &client) << spelling;
            EXPECT_EQ(command->getField("id"), "1") << spelling;
        }
    }
    // A word outside the table yields nullptr rather than some default command.
    EXPECT_EQ(client.createCommand(Packet("NOSUCHWORD")), nullptr);
}

TEST(Registration, RegisteringAgainKeepsTheFirstPrototypes)
{
    CFEClient client(nullptr);
    client.initCommands();
    std::vector<const Kelvor::Plix::Command*> first;
    // The prototype addresses of the first registration are kept so the second pass can be checked
    // for replacement as well as for growth.
    for (const Word& w : Words()) first.push_back(client.getCommands().find(w.word));

    // Registering again must add nothing and swap nothing: the size and every stored pointer must
    // match the first pass.
    client.initCommands();
    EXPECT_EQ(client.getCommands().size(), Words().size());
    for (size_t i = 0; i < Words().size(); ++i)
        EXPECT_EQ(client.getCommands().find(Words()[i].word), first[i]) << Words()[i].word;
}
