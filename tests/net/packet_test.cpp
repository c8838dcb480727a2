/*
 * Checks the line format shared by requests and replies: a word, then "|"-separated KEY=value
 * fields. Packet turns a line into an upper-cased word and a field map, writes a normal form with
 * sorted keys, finds fields in any case and percent-escapes raw bytes. CommandSet keeps one
 * prototype command per word and clones it for each arriving packet, and requireFields reports the
 * first empty field it is asked about.
 */
#include "net/command.h"
#include "net/packet.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

TEST(Packet, ParsesLinesIntoWordAndFields)
{
    using Fields = std::map<std::string, std::string>;
    // Fields is a std::map, so the expected fields compare without regard to their order in the
    // line; only the word and the keys change case.
    struct Case {
        const char* line;
        const char* name;
        Fields fields;
    } cases[] = {
        {"getleaguetable|division=D1", "GETLEAGUETABLE", {{"DIVISION", "D1"}}},
        {"WHO", "WHO", {}},
        {"WHO|", "WHO", {}},                                    // trailing "|" adds nothing
        {"PAGE|MSG=hi|", "PAGE", {{"MSG", "hi"}}},
        {"X|A=1|A=2|a=3", "X", {{"A", "1"}}},                   // first of repeated keys
        {"X|K=a=b=c", "X", {{"K", "a=b=c"}}},                   // value keeps later "="
        {"X|=v|B=2", "X", {{"", "v"}, {"B", "2"}}},             // empty key kept
        {"X|A=1|junk|B=2", "X", {{"A", "1"}}},                  // segment without "=" ends it
        {"X|A=1||B=2", "X", {{"A", "1"}}},                      // empty segment ends it
        {"X|MSG=a|b|C=3", "X", {{"MSG", "a"}}},                 // "|" in a value splits it
        {"X|A=|B=", "X", {{"A", ""}, {"B", ""}}},
        {"", "", {}},
        {"|A=1", "", {{"A", "1"}}},
        {"mIxEd|Key=MiXeD", "MIXED", {{"KEY", "MiXeD"}}},        // value keeps its case
        {"X|A=1|noequals", "X", {{"A", "1"}}},
        {"X|\xA3k=\xA3", "X", {{"\xA3K", "\xA3"}}},             // only a-z change case
    };
    // Streaming the line into each expectation names the failing case, since every case shares one
    // test.
    for (const auto& c : cases) {
        const Packet packet(c.line);
        EXPECT_EQ(packet.getName(), c.name) << c.line;
        EXPECT_EQ(packet.getFields(), c.fields) << c.line;
    }
}

TEST(Packet, WritesTheNormalForm)
{
    // The normal form upper-cases word and keys, keeps the first of any keys that collide once
    // upper-cased and lists keys in byte order: "x|k=1|K=2|j=0" becomes "X|J=0|K=1", and the empty
    // key sorts ahead of "Z".
    struct Case {
        const char* request;
        const char* normal;
    } cases[] = {
        {"getteam|b=Two|a=One", "GETTEAM|A=One|B=Two"},
        {"WHO|TYPE=ONLINE", "WHO|TYPE=ONLINE"},
        {"x|k=1|K=2|j=0", "X|J=0|K=1"},
        {"ready", "READY"},
        {"ready|", "READY"},
        {"GETPLAYER|ID=1 2 3 ", "GETPLAYER|ID=1 2 3 "},
        {"s|z=|=e", "S|=e|Z="},
    };
    for (const auto& c : cases) EXPECT_EQ(Packet(c.request).toString(), c.normal) << c.request;
}

TEST(Packet, FieldsAreFoundInAnyCaseAndMissingOnesReadEmpty)
{
    Packet packet("TEAM|Name=Rovers|ID=7");
    EXPECT_EQ(packet.getField("name"), "Rovers");
    EXPECT_EQ(packet.getField("NaMe"), "Rovers");
    EXPECT_EQ(packet.getField("id"), "7");
    EXPECT_EQ(packet.getField("STADIUM"), "");

    packet.addField("id", "8");  // already there: the first value stays
    packet.addField("extra", "x");
    // EXTRA comes before ID because the output follows key order, not the order of insertion.
    EXPECT_EQ(packet.toString(), "TEAM|EXTRA=x|ID=7|NAME=Rovers");
    packet.removeField("Extra");
    EXPECT_EQ(packet.withName("club").toString(), "CLUB|ID=7|NAME=Rovers");

    // The trailing name/value pairs are added as addField would: "a" upper-cases to the existing A
    // and is dropped, so A keeps 1.
    const Packet added("X|A=1", "a", "2", "b", "3");
    EXPECT_EQ(added.toString(), "X|A=1|B=3");
}

TEST(Packet, EscapeAndUnescapeAreInverse)
{
    // The explicit length 10 keeps every byte; escaping turns "|", "%", the newline, \x01 and \xA3
    // into upper-case %XX while letters and the space stay as they are.
    const std::string raw = std::string("a|b%c\n\x01\xA3 z", 10);
    const std::string escaped = Packet::escape(raw);
    EXPECT_EQ(escaped, "a%7Cb%25c%0A%01%A3 z");
    EXPECT_EQ(Packet::unescape(escaped), raw);
    EXPECT_EQ(Packet::unescape("%4"), "%4");   // cut-off triple stays as it is
    EXPECT_EQ(Packet::unescape("%zz"), "%zz");
}

namespace {
class Recorded : public Kelvor::Plix::ClonableCommand<Recorded> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override {}
};
class Other : public Kelvor::Plix::ClonableCommand<Other> {
public:
    using ClonableCommand::ClonableCommand;
    void execute() override {}
};
} // namespace

TEST(CommandSet, KeepsTheFirstPrototypeOfAWordAndClonesIt)
{
    CommandSet set;
    set.add(std::make_unique<Recorded>(Packet("WORD"), nullptr));
    set.add(std::make_unique<Other>(Packet("WORD"), nullptr));
    EXPECT_EQ(set.size(), 1u);

    // The word matches in any case, and the result is a fresh clone rather than the stored
    // prototype, carrying the packet's own fields.
    const auto made = set.create(Packet("word|A=1"), nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Recorded*>(made.get()), nullptr);
    EXPECT_NE(made.get(), set.find("WORD"));
    EXPECT_EQ(made->getField("a"), "1");
    EXPECT_EQ(set.create(Packet("OTHER"), nullptr), nullptr);
}

TEST(Command, RequireFieldsNamesTheFirstEmptyField)
{
    // B is present but empty, which requireFields treats as missing; the argument list ends with
    // nullptr, and the exception names B, not the absent C.
    Recorded command(Packet("X|A=1|B="), nullptr);
    EXPECT_NO_THROW(command.requireFields("A", nullptr));
    try {
        command.requireFields("A", "B", "C", nullptr);
        FAIL() << "no exception";
    } catch (const Kelvor::Plix::PacketMissingFieldException& e) {
        EXPECT_EQ(e.getName(), "B");
    }
}
