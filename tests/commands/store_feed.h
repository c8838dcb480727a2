#pragma once
// Feeds server lines through the application's protocol client, every word registered, and
// takes what the handlers left in the data store.
#include "commands/fe_client.h"
#include "data/user_data.h"
#include "net/server_comms.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <list>
#include <string>
#include <vector>

class QuietFEClient : public CFEClient {
public:
    QuietFEClient() : CFEClient(nullptr) {}
    void print(const std::string&) override {}
};

struct StoreFeed : ::testing::Test {
    StoreFeed()
    {
        InitServerComms();
        client.initCommands();
    }
    void Feed(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) client.onLine(line);
    }
    // Empties a list member and gives what it held, oldest first.
    template <class Data>
    static auto Take(Data& member)
    {
        CRecordLock hold(member);
        auto rows = member.Rows;
        member.Rows.clear();
        return rows;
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

    QuietFEClient client;
    CUserData* store = GetUserData();
};

using Strings = std::vector<std::string>;
