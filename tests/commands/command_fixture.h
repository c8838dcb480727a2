/*
 * Provides a gtest fixture that sets up the server comms and a protocol client with its command
 * table, pushes each line straight into the client's onLine, and drains the store's match events
 * or any record's Rows. The constructor calls InitServerComms before initCommands. TakeEvents and
 * TakeRows copy and clear under a single lock, so each call returns only what arrived since the
 * previous one.
 */
#pragma once
// Runs server lines through the application's protocol client on the test's thread, with no
// connection (requests go nowhere), and gives access to the store.
#include "commands/fe_client.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "support/current_screen.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

struct CommandFixture : ::testing::Test {
    CommandFixture()
    {
        InitServerComms();
        client.initCommands();
    }
    ~CommandFixture() override { MakeScreenCurrent(""); }

    void Feed(std::initializer_list<std::string> lines)
    {
        for (const std::string& line : lines) client.onLine(line);
    }

    std::vector<CMatchEventRecord> TakeEvents()
    {
        CRecordLock hold(store->MatchDay);
        std::vector<CMatchEventRecord> events(store->MatchDay.Events.begin(), store->MatchDay.Events.end());
        store->MatchDay.Events.clear();
        return events;
    }

    template <class Record>
    std::vector<typename decltype(Record::Rows)::value_type> TakeRows(Record& record)
    {
        CRecordLock hold(record);
        std::vector<typename decltype(Record::Rows)::value_type> rows(record.Rows.begin(), record.Rows.end());
        record.Rows.clear();
        return rows;
    }

    CFEClient client{nullptr};
    CUserData* store = GetUserData();
};
