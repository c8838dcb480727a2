/*
 * Feeds training, transfer-list, search, scout and error lines, then checks that each store list
 * gains one row per line in arrival order, with a missing key read as empty text. The search and
 * scout lists hold only the PLAYERS text, as plain strings.
 */
#include "support/line_feed.h"

using StoreFeed = LineFeed;

TEST_F(StoreFeed, TrainingTransferSearchScoutAndErrorRowsAccumulateAsReceived)
{
    // Drops rows from earlier tests, so the lists below hold only these ten lines' rows.
    Take(store->Training);
    Take(store->Transfer);
    Take(store->Search);
    Take(store->Scout);
    Take(store->Error);

    Feed({"TRAINING|PLAYERS=1 2 3|TRAINING=A B C", "TRAINING|PLAYERS=4",
          "TRANSFERLIST|PLAYERS=9 8", "TRANSFERLIST",
          "SEARCHRESULT|PLAYERS=5 6", "SEARCHRESULT",
          "SCOUTRESULT|PLAYERS=7", "SCOUTRESULT|PLAYERS=8 9",
          "ERROR|MSG=Not allowed|DEBUG=code 4", "ERROR|DEBUG=only debug"});

    std::vector<Strings> training;
    for (const CTrainingEntry& e : Take(store->Training)) training.push_back({e.PLAYERS, e.TRAINING});
    EXPECT_EQ(training, (std::vector<Strings>{{"1 2 3", "A B C"}, {"4", ""}}));

    Strings transfer;
    for (const CTransferListRecord& r : Take(store->Transfer)) transfer.push_back(r.PLAYERS);
    EXPECT_EQ(transfer, (Strings{"9 8", ""}));

    EXPECT_EQ(Take(store->Search), (std::list<std::string>{"5 6", ""}));
    EXPECT_EQ(Take(store->Scout), (std::list<std::string>{"7", "8 9"}));

    std::vector<Strings> errors;
    for (const CErrorRecord& r : Take(store->Error)) errors.push_back({r.MSG, r.DEBUG});
    EXPECT_EQ(errors, (std::vector<Strings>{{"Not allowed", "code 4"}, {"", "only debug"}}));
}
