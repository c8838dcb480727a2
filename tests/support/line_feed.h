#pragma once
// Feeds server lines through the application's protocol client on the test's thread, every
// word registered and no connection (requests go nowhere), and takes what the handlers left
// in the data store. One fixture for the handler and command tests.
#include "commands/fe_client.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "support/current_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class QuietFEClient : public CFEClient {
public:
    QuietFEClient() : CFEClient(nullptr) {}
    void print(const std::string&) override {}
};

struct LineFeed : ::testing::Test {
    LineFeed()
    {
        InitServerComms();
        client.initCommands();
    }
    ~LineFeed() override { MakeScreenCurrent(""); }

    void Feed(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) client.onLine(line);
    }
    // Empties a list member and gives what it held, oldest first, in the member's own kind
    // of container.
    template <class Data>
    static auto Take(Data& member)
    {
        CRecordLock hold(member);
        auto rows = member.Rows;
        member.Rows.clear();
        return rows;
    }
    // The same as a vector.
    template <class Data>
    static auto TakeRows(Data& member)
    {
        const auto rows = Take(member);
        return std::vector<typename decltype(rows)::value_type>(rows.begin(), rows.end());
    }
    // Gives an arrival member's flag and record and clears the flag, as a screen would.
    template <class Data>
    static auto TakeArrival(Data& member)
    {
        CRecordLock hold(member);
        const bool arrived = member.Arrived;
        member.Arrived = false;
        return std::make_pair(arrived, member.Record);
    }
    std::vector<CMatchEventRecord> TakeEvents()
    {
        CRecordLock hold(store->MatchDay);
        std::vector<CMatchEventRecord> events(store->MatchDay.Events.begin(), store->MatchDay.Events.end());
        store->MatchDay.Events.clear();
        return events;
    }

    QuietFEClient client;
    CUserData* store = GetUserData();
};

using Strings = std::vector<std::string>;
