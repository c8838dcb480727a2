/*
 * Builds the application's protocol client: one global CFEClient tied to the global client
 * manager, a table that pairs each server word with a prototype command of the class that handles
 * it, and an executeCommand that runs a command through the base client and then reports its word
 * with ForgetReplyWord. The prototypes are made once, each given this client as its command
 * context.
 */
#include "commands/fe_client.h"

#include "commands/club_commands.h"
#include "commands/competition_commands.h"
#include "commands/history_commands.h"
#include "commands/lobby_commands.h"
#include "commands/mail_commands.h"
#include "commands/match_commands.h"
#include "commands/news_commands.h"
#include "commands/season_commands.h"
#include "commands/stats_commands.h"
#include "commands/team_commands.h"
#include "data/accessors.h"
#include "net/client_manager.h"
#include "net/server_comms.h"

#include <memory>

// Built at static initialization from the address of g_ClientManager; GetFEClient below hands out
// this same object as the base Client type.
CFEClient g_FEClient(&g_ClientManager);

Kelvor::Plix::Client* GetFEClient()
{
    return &g_FEClient;
}

namespace {
// T must be constructible from a Packet holding the word and from the context; the new object is
// owned by a unique_ptr and moved into the set by add.
template <class T>
void AddPrototype(CommandSet& commands, const char* word, Kelvor::Plix::CommandContext* context)
{
    commands.add(std::make_unique<T>(Packet(word), context));
}
} // namespace

void CFEClient::registerCommands(CommandSet& commands)
{
    // The base client's words are registered first, and the application's words are added after
    // them.
    Client::registerCommands(commands);
    AddPrototype<CSeasonCommand>(commands, "SEASON", this);
    AddPrototype<CInitCommand>(commands, "INIT", this);
    AddPrototype<CManagerCommand>(commands, "MANAGER", this);
    AddPrototype<CWhoCommand>(commands, "WHO", this);
    AddPrototype<CNewsFlashCommand>(commands, "NEWSFLASH", this);
    AddPrototype<CHistoryCommand>(commands, "HISTORY", this);
    AddPrototype<CTransferHistoryCommand>(commands, "TRANSFERHISTORY", this);
    AddPrototype<CTransferBidCommand>(commands, "TRANSFERBIDS", this);
    AddPrototype<CTeamCommand>(commands, "TEAM", this);
    AddPrototype<CStadiumCommand>(commands, "STADIUM", this);
    AddPrototype<CPlayerCommand>(commands, "PLAYER", this);
    AddPrototype<CNextMatchCommand>(commands, "NEXTMATCH", this);
    AddPrototype<CMatchInitCommand>(commands, "MATCHINIT", this);
    AddPrototype<CMatchBalanceCommand>(commands, "MATCHBALANCE", this);
    AddPrototype<CMatchEventCommand>(commands, "MATCHEVENT", this);
    AddPrototype<CMatchScoreCommand>(commands, "MATCHSCORE", this);
    AddPrototype<CMatchStartCommand>(commands, "MATCHSTART", this);
    AddPrototype<CMatchStopCommand>(commands, "MATCHSTOP", this);
    AddPrototype<CMatchInjuryCommand>(commands, "MATCHINJURY", this);
    AddPrototype<CMatchSubstituteCommand>(commands, "MATCHSUBSTITUTE", this);
    AddPrototype<CMatchStateCommand>(commands, "MATCHSTATE", this);
    // The word, not the class name, decides what a prototype answers: MATCHCARD goes to
    // CMatchSentOffCommand, just as RESOURCE goes to CMailTemplateCommand and LEAGUETABLE to
    // CTablesCommand.
    AddPrototype<CMatchSentOffCommand>(commands, "MATCHCARD", this);
    AddPrototype<CMatchTacticsCommand>(commands, "MATCHTACTICS", this);
    AddPrototype<CPrevMeetingsCommand>(commands, "PREVMEETINGS", this);
    AddPrototype<CResultsCommand>(commands, "RESULTS", this);
    AddPrototype<CNewsCommand>(commands, "NEWS", this);
    AddPrototype<CTOWCommand>(commands, "TOW", this);
    AddPrototype<CMatchStatsCommand>(commands, "MATCHSTATS", this);
    AddPrototype<CFixturesCommand>(commands, "FIXTURES", this);
    AddPrototype<CTimeCommand>(commands, "TIME", this);
    AddPrototype<CMailCommand>(commands, "MAIL", this);
    AddPrototype<CMailTemplateCommand>(commands, "RESOURCE", this);
    // CChatCommand is registered twice, so SAY and WHISPER lines are both handled by the same
    // class, each through its own prototype.
    AddPrototype<CChatCommand>(commands, "SAY", this);
    AddPrototype<CChatCommand>(commands, "WHISPER", this);
    AddPrototype<CPageCommand>(commands, "PAGE", this);
    AddPrototype<CChatWhoCommand>(commands, "CHATWHO", this);
    AddPrototype<CTablesCommand>(commands, "LEAGUETABLE", this);
    AddPrototype<CTrainingCommand>(commands, "TRAINING", this);
    AddPrototype<CDispCommand>(commands, "DISCIPLINE", this);
    AddPrototype<CTransferCommand>(commands, "TRANSFERLIST", this);
    AddPrototype<CSearchCommand>(commands, "SEARCHRESULT", this);
    AddPrototype<CScoutCommand>(commands, "SCOUTRESULT", this);
    AddPrototype<CTournamentCommand>(commands, "TOURNAMENT", this);
    AddPrototype<CGameInfoCommand>(commands, "GAMEINFO", this);
    AddPrototype<CFixtureSlotCommand>(commands, "FIXTURESLOT", this);
    AddPrototype<CErrorCommand>(commands, "ERROR", this);
    // The error words are distinct: @ERR maps to CAtErrorCommand while ERROR above maps to
    // CErrorCommand, and ERR below is a client movement reply.
    AddPrototype<CAtErrorCommand>(commands, "@ERR", this);
    AddPrototype<CMetaMessageOTDayCommand>(commands, "MOTD", this);
    AddPrototype<CMetaManagerInfoCommand>(commands, "MGIN", this);
    AddPrototype<CMetaAvailableLayersCommand>(commands, "AL", this);
    AddPrototype<CMetaAvailableCalendarsCommand>(commands, "AC", this);
    AddPrototype<CMetaAvailableDivisionsCommand>(commands, "AD", this);
    AddPrototype<CMetaClubSearchResultCommand>(commands, "CSR", this);
    AddPrototype<CMetaClubSearchEndCommand>(commands, "CSC", this);
    AddPrototype<CMetaJoinClubResultCommand>(commands, "JCR", this);
    AddPrototype<CMetaManagerHistoryCommand>(commands, "MHI", this);
    AddPrototype<CMetaClientMovementACKCommand>(commands, "ACK", this);
    AddPrototype<CMetaClientMovementERRCommand>(commands, "ERR", this);
    AddPrototype<CMetaRedirectCommand>(commands, "CLGO", this);
    AddPrototype<CMetaClientMovementGDAYCommand>(commands, "GDAY", this);
    AddPrototype<CMetaClientMovementHELLOCommand>(commands, "HELLO", this);
    AddPrototype<CMetaClientMovementBYECommand>(commands, "BYE", this);
    // CPongCommand stores nothing; with the word registered, a pong line still passes through
    // executeCommand and so reaches ForgetReplyWord.
    AddPrototype<CPongCommand>(commands, "@PONG", this);
}

void CFEClient::executeCommand(Kelvor::Plix::ClientCommand* command)
{
    Client::executeCommand(command);
    // Called after the base run, so whatever the command put in the store is already there when
    // its word is reported; the word is taken from the command's own name.
    ForgetReplyWord(command->getName());
}
