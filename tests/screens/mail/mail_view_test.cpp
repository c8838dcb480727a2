// The mail folders' files and what the message list and the mail text show: dates, senders,
// the markup of a mail's text and the times inside it.
#include "mail_world.h"

#include "data/mail_vars.h"
#include "screens/competition/local_time.h"
#include "ui/data_text.h"

namespace {

// Fourteen "~"-ended fields, in the order the first test reads them back: FROM, ID, MSG, shown
// sender, SUBJECT, TIME, TO, the accept, decline and counter IDs, data names, data values, list
// number and opened flag.
const char* const kChairmanMail = "Chairman~77~Hello~Chairman~Offer~1024149900~12~-1~-1~-1~ ~ ~1~0~";

TEST(MailFiles, AFolderFileIsReadIntoItsMails)
{
    MailWorld mail(Files{{"Data/m12t10wINBOX.TXT", kChairmanMail}});
    ASSERT_TRUE(mail.LogIn());
    mail.Enter();
    const std::list<CMailRecord>& inbox = mail.Screen().GetFolder(CEmailScreen::kInbox);
    ASSERT_EQ(inbox.size(), 1u);
    const CMailRecord& m = inbox.front();
    EXPECT_EQ((Lines {m.FROM, m.ID, m.MSG, m.SenderShown, m.SUBJECT, m.TIME, m.TO, m.AcceptID, m.DeclineID,
                      m.CounterID, m.DataNames, m.DataValues}),
              (Lines {"Chairman", "77", "Hello", "Chairman", "Offer", "1024149900", "12", "-1", "-1", "-1", " ", " "}));
    EXPECT_EQ(m.ListNumber, 1);
    EXPECT_EQ(m.Opened, 0);
    EXPECT_EQ(mail.Rows(), (Lines {"1 15/06/02|Chairman|Offer"}));
    // The next list number is the highest read plus one: 1 + 1 = 2.
    EXPECT_EQ(mail.Screen().GetNextListNumber(), 2);
}

TEST(MailFiles, ARoundTripKeepsEveryFieldAndTheOrder)
{
    MailWorld mail;
    ASSERT_TRUE(mail.LogIn());
    mail.Enter();
    // An empty SUBJECT, TIME=-1 and a reply item test the blanks, the missing date and AcceptID 41
    // when the file is written.
    mail.Server().Push("MAIL|FROM=Scout|ID=1|MSG=Bid for [var:PLAYER][data:PLAYER=Ashby][reply:41=Accept the offer]"
                       "|SUBJECT=|TIME=-1|TO=12");
    // The "~" inside the message would split the field, so the file stores a blank in its place.
    mail.Server().Push("MAIL|FROM=Chairman|ID=2|MSG=Line one\\nline~two|SUBJECT=Board|TIME=1024149900|TO=12");
    ASSERT_TRUE(mail.StepUntil([&] { return mail.Rows().size() == 2; }));
    // Opening mail 1 sets its opened flag, which the file keeps: the Scout mail ends "1~1~".
    mail.ClickRow(1);
    const std::list<CMailRecord> before = mail.Screen().GetFolder(CEmailScreen::kInbox);
    // Leaving writes the inbox in list order, mail 2 before mail 1.
    mail.Leave();
    // A "~" in a field would end it: the file holds a blank there.
    EXPECT_EQ(mail.ReadData("m12t10wINBOX.TXT"),
              "Chairman~2~Line one\\nline two~Chairman~Board~1024149900~12~-1~-1~-1~ ~ ~2~0~"
              "Scout~1~Bid for [var:PLAYER][data:PLAYER=Ashby][reply:41=Accept the offer]~Scout~ ~-1~12~41~-1~-1~"
              "PLAYER|~Ashby|~1~1~");

    // Entering again reads back the file just written.
    mail.Enter();
    const std::list<CMailRecord>& after = mail.Screen().GetFolder(CEmailScreen::kInbox);
    ASSERT_EQ(after.size(), 2u);
    // Empty texts come back as the blank that stands for them in the file.
    auto stored = [](const std::string& text) { return text.empty() ? std::string(" ") : text; };
    auto was = before.begin();
    for (const CMailRecord& m : after) {
        EXPECT_EQ(m.ListNumber, was->ListNumber);
        EXPECT_EQ(m.Opened, was->Opened);
        EXPECT_EQ(m.Selected, 0) << "the selection is not stored";
        EXPECT_EQ((Lines {m.FROM, m.ID, m.SenderShown, m.SUBJECT, m.TIME, m.TO, m.AcceptID, m.DeclineID,
                          m.CounterID, m.DataNames, m.DataValues}),
                  (Lines {stored(was->FROM), stored(was->ID), stored(was->SenderShown), stored(was->SUBJECT),
                          stored(was->TIME), stored(was->TO), stored(was->AcceptID), stored(was->DeclineID),
                          stored(was->CounterID), stored(was->DataNames), stored(was->DataValues)}));
        // Only mail 2's text differs from before, having lost its "~".
        EXPECT_EQ(m.MSG, was->ListNumber == 2 ? "Line one\\nline two" : was->MSG);
        ++was;
    }
    // TIME -1 shows as "No Date", and the empty subject comes back as the stored blank.
    EXPECT_EQ(mail.Rows(), (Lines {"2 15/06/02|Chairman|Board", "1 No Date|Scout| "}));
}

TEST(MailFiles, AFileCutInsideAMailGivesItsMissingFieldsEmpty)
{
    // The second mail is cut off after three fields, partway through its message.
    MailWorld mail(Files{{"Data/m12t10wINBOX.TXT", std::string(kChairmanMail) + "Scout~78~Cut sh"}});
    ASSERT_TRUE(mail.LogIn());
    mail.Enter();
    const std::list<CMailRecord>& inbox = mail.Screen().GetFolder(CEmailScreen::kInbox);
    ASSERT_EQ(inbox.size(), 2u);
    const CMailRecord& cut = inbox.back();
    EXPECT_EQ((Lines {cut.FROM, cut.ID, cut.MSG, cut.SenderShown, cut.SUBJECT, cut.TIME, cut.DataValues}),
              (Lines {"Scout", "78", "Cut sh", "", "", "", ""}));
    // The missing list number reads as 0, which does not raise the next number above 2.
    EXPECT_EQ(cut.ListNumber, 0);
    EXPECT_EQ(cut.Opened, 0);
    EXPECT_EQ(mail.Screen().GetNextListNumber(), 2);
}

TEST(MailFiles, IdsInFileNamesKeepOnlyLettersDigitsAndDashes)
{
    // A local copy whose manager ID would lead the folder files out of Data.
    std::string manager = GameFile("Data/MYMANAGER.TXT");
    ASSERT_NE(manager.find("~5001~"), std::string::npos);
    // Both strings are six characters long, so the replace swaps ID 5001 for "../7" in the local
    // manager copy.
    manager.replace(manager.find("~5001~"), 6, "~../7~");
    MailWorld mail(WithSampleClub(Files{{"Data/MYMANAGER.TXT", manager}, {"Data/m7t101wINBOX.TXT", kChairmanMail}}));
    mail.WorkOffline();
    ASSERT_EQ(GetMyManager()->ID, "../7");
    mail.Enter();
    // The prefix keeps only the 7 of "../7", so the folder files stay inside Data as m7t101w...
    EXPECT_EQ(g_MailFilePrefix, "m7t101w");
    EXPECT_EQ(mail.Rows(), (Lines {"1 15/06/02|Chairman|Offer"}));
    mail.Leave();
    // Leaving writes the read mail back unchanged under the same kept name.
    EXPECT_EQ(mail.ReadData("m7t101wINBOX.TXT"), kChairmanMail);
    // Leaving also creates the filed file, though none existed before.
    EXPECT_TRUE(std::filesystem::exists(mail.DataFile("m7t101wFILED.TXT")));
}

TEST(MailView, OpeningAMailShowsItsTextSenderAndSubject)
{
    // Mail 2 from manager 34 carries a TIME data item whose value is the same time as the mail.
    MailWorld mail(Files{{"Data/m12t10wINBOX.TXT",
                     FolderMail("34", "9", "Kick-off at [var:TIME] sharp[data:TIME=1024149900]", "Match", "1024149900",
                                2, 0, "TIME|", "1024149900|")}});
    ASSERT_TRUE(mail.LogIn());
    const size_t mark = mail.Mark();
    mail.Enter();
    // The login already brought manager 34, so the view finds him without asking.
    EXPECT_EQ(mail.SentUntilNow(mark), (Lines {"MAILGET|SINCE=1024149901"}));
    // A mail without a sender gets no row.
    mail.Server().Push("MAIL|FROM=|ID=8|MSG=Lost|SUBJECT=Nobody|TIME=1024149000|TO=12");
    // The sender-less mail is held in the inbox, so its size is 2, even though no row shows it.
    ASSERT_TRUE(mail.StepUntil([&] { return mail.Screen().GetFolder(CEmailScreen::kInbox).size() == 2; }));
    // Two more frames let the list rebuild before its rows are read.
    mail.App().Step(2);
    EXPECT_EQ(mail.Rows(), (Lines {"2 15/06/02|Idris Kell|Match"}));
    // Column 0 of a row is the envelope, told apart by its background image.
    auto envelope = [&] { return dynamic_cast<CTextObject*>(mail.Cell(2, 0))->GetBackgroundName(); };
    EXPECT_EQ(envelope(), "email\\envelope_closed");

    EXPECT_FALSE(mail.HasWhiteInk(mail.Cell(2, 3)));
    // The corner of a row's subject cell: the highlight blue only while the row is selected.
    auto highlighted = [&] {
        const CScreenObject* cell = mail.Cell(2, 3);
        // Samples one pixel in from the subject cell's top-left corner, allowing each colour
        // channel to be off by one.
        const CColour c = mail.App().BackBufferPixel(cell->GetX() + 1, cell->GetY() + 1);
        const CColour blue(CMenuText::kHighlight);
        auto close = [](int a, int b) { return a - b <= 1 && b - a <= 1; };
        return close(c.R(), blue.R()) && close(c.G(), blue.G()) && close(c.B(), blue.B());
    };
    EXPECT_FALSE(highlighted());
    mail.ClickRow(2);
    // The TIME item 1024149900, in UTC, reads 14:05 Hrs Sat 15th June 2002.
    EXPECT_EQ(mail.MailText(), "Kick-off at 14:05 Hrs Sat 15th June 2002 sharp");
    EXPECT_EQ(mail.Text("TOb"), "Idris Kell");
    EXPECT_EQ(mail.Text("SUBJECTb"), "Match");
    EXPECT_EQ(envelope(), "email\\envelope_open");
    // A selected row is written in white on the highlight blue.
    EXPECT_TRUE(mail.HasWhiteInk(mail.Cell(2, 3)));
    EXPECT_TRUE(highlighted());
}

TEST(MailView, OfflineManagerSendersShowTheirId)
{
    // Offline, manager 77 cannot be fetched, so the sender shows as "ID:77" in the row and in the
    // sender box.
    MailWorld mail(WithSampleClub(Files{{"Data/m5001t101wINBOX.TXT", FolderMail("77", "9", "Hi", "Hello", "1024149900", 1)}}));
    mail.WorkOffline();
    mail.Enter();
    EXPECT_EQ(mail.Rows(), (Lines {"1 15/06/02|ID:77|Hello"}));
    mail.ClickRow(1);
    EXPECT_EQ(mail.Text("TOb"), "ID:77");
}

TEST(MailView, ASenderWhoseRecordNeverComesShowsTheIdAfterOneWait)
{
    MailWorld mail(Files{{"Data/m12t10wINBOX.TXT",
                     FolderMail("91", "9", "Hi", "One", "1024149900", 2) +
                         FolderMail("92", "8", "Ho", "Two", "1024149800", 1)}});
    ASSERT_TRUE(mail.LogIn());
    // Caps how long entering waits for the manager records that never come.
    SetWaitLimitForTests(300);
    const size_t mark = mail.Mark();
    mail.Enter();
    EXPECT_EQ(mail.Rows(), (Lines {"2 15/06/02|ID:91|One", "1 15/06/02|ID:92|Two"}));
    // Each unknown manager sender is asked for once. After the wait both show as their IDs.
    EXPECT_EQ(mail.SentUntilNow(mark), (Lines {"MAILGET|SINCE=1024149901", "GETMANAGER|ID=91", "GETMANAGER|ID=92"}));
    // Not asked for or waited for again while the screen stays.
    const size_t again = mail.Mark();
    mail.ClickRow(1);
    EXPECT_EQ(mail.Text("TOb"), "ID:92");
    // Showing a mail later sends no new GETMANAGER.
    EXPECT_TRUE(mail.SentUntilNow(again).empty());
}

// The offline samples of club 101 "Tarnwick Rovers", as WORK OFFLINE shows them: the manager
// comes from the shipped copy through its reader, so the folder names must agree with it.
TEST(MailView, TheOfflineSamplesListMail)
{
    Files files;
    // Copies the shipped sample folder files into the installation under their own names.
    for (const char* leaf : {"m5001t101wINBOX.TXT", "m5001t101wFILED.TXT"})
        files[std::string("Data/") + leaf] = GameFile(std::string("Data/") + leaf);
    MailWorld mail(WithSampleClub(files));
    mail.WorkOffline();
    EXPECT_EQ(GetMyManager()->NAME, "Alan Pryce");
    EXPECT_EQ(GetMyManager()->TEAM, "101");
    mail.Enter();
    // The four inbox samples are listed newest first, numbered 5 down to 2; number 1 lies in
    // Files.
    EXPECT_EQ(mail.Rows(), (Lines {"5 14/12/24|Gerald Hanbury|Board confidence",
                                   "4 13/12/24|Transfer Office|Offer for Harry Brennan",
                                   "3 13/12/24|League Office|Fixture reminder", "2 12/12/24|Physio|Injury report"}));
    mail.ClickRow(4);
    EXPECT_EQ(mail.MailText(), "Hollin Bridge United offer 450,000 for Harry Brennan. The offer stands until 16:00 Hrs "
                               "Mon 16th December 2024.\\n\\nAnswer with accept, counter or reject.");
    mail.Click("FilesButt");
    EXPECT_EQ(mail.Rows(), (Lines {"1 06/12/24|League Office|Welcome to Tarnwick Rovers"}));
}

struct ExpandCase {
    const char* msg;
    const char* names;
    const char* values;
    std::string shown;
};

TEST(MailMarkup, ItemsAreReplacedAndTheirFollowingTextKept)
{
    // UTC, so the times below read the same on any machine.
    setenv("TZ", "UTC", 1);
    tzset();
    const std::string longTail(250, 'x');
    // Items are dropped or replaced and the text after them kept. A data or reply item leaves
    // nothing, an unknown var leaves nothing, a "|" ends a var's name, and an unclosed var still
    // expands.
    const ExpandCase cases[] = {
        {"Kick-off at [var:TIME] sharp[data:TIME=1024149900]", "TIME|", "1024149900|",
         "Kick-off at 14:05 Hrs Sat 15th June 2002 sharp"},
        {"Bid for [var:PLAYER] now[data:PLAYER=Ashby]", "PLAYER|", "Ashby|", "Bid for Ashby now"},
        {"A [data:X=1] B [reply:41=Accept the offer] C", "X|", "1|", "A  B  C"},
        {"No items at all\\n here", "", "", "No items at all\\n here"},
        {"[var:MISSING]x", "PLAYER|", "Ashby|", "x"},
        {"Cut [var:NAME|extra] off", "NAME|", "Kell|", "Cut Kell off"},
        {"Open [var:NAME", "NAME|", "Kell|", "Open Kell"},
        // The search goes on from the last match: T0TIME lies behind it.
        {"[var:T1TIME] then [var:T0TIME]", "T0TIME|T1TIME|", "100|200|",
         "00:03 Hrs Thu 1st January 1970 then 00:00 Hrs Thu 1st January 1970"},
    };
    for (const ExpandCase& c : cases) {
        SetMailVars(c.names, c.values);
        EXPECT_EQ(ExpandMailText(c.msg), c.shown) << c.msg;
    }
    // With its data item dropped, only the first 198 of the 250 x's come out.
    EXPECT_EQ(ExpandMailText("[data:T=0]" + longTail), longTail.substr(0, 198));
}

TEST(MailMarkup, TimesNameTheDayWithItsSuffixAndTheFullYear)
{
    struct Day {
        int day;
        const char* suffix;
    };
    // 11, 12 and 13 take "th", while 21, 22, 23 and 31 take the suffix of their last digit.
    const Day days[] = {{1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {11, "th"}, {12, "th"}, {13, "th"},
                        {21, "st"}, {22, "nd"}, {23, "rd"}, {24, "th"}, {31, "st"}};
    for (const Day& d : days) {
        std::tm t {};
        t.tm_mday = d.day;
        t.tm_hour = 9;
        t.tm_min = 7;
        t.tm_wday = 6;
        t.tm_mon = 11;
        // tm_year 124 is 2024, tm_mon 11 is December and tm_wday 6 is Saturday.
        t.tm_year = 124;
        // Without the flag, the text ends at the day. With it, the month name and the full year
        // follow.
        EXPECT_EQ(FormatMailTime(t, false), "09:07 Hrs Sat " + std::to_string(d.day) + d.suffix);
        EXPECT_EQ(FormatMailTime(t, true), "09:07 Hrs Sat " + std::to_string(d.day) + d.suffix + " December 2024");
    }
}

} // namespace
