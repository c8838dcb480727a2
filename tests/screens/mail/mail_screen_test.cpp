// The mail screen online and offline: what entering asks for, mails arriving, the selection,
// and the buttons that delete, file and answer mails.
#include "mail_world.h"

#include "platform/clock.h"

#include <atomic>

namespace {

// Folder files of the scripted world's manager and club; a test seeds the installation with text
// by putting it under these keys in the Files map given to MailWorld.
const char* const kInbox = "Data/m12t10wINBOX.TXT";
const char* const kFiled = "Data/m12t10wFILED.TXT";

// A folder file of mails numbered from `high` down to `low`, each with ID 200 + number.
std::string Folder(int high, int low)
{
    // Example: Folder(3, 2) gives mail 3 (ID 203, time 1000000003) and then mail 2 (ID 202, time
    // 1000000002). The highest number comes first, the order the screen lists them in, and both
    // times show as 09/09/01.
    std::string text;
    for (int n = high; n >= low; --n)
        text += FolderMail("League Office", std::to_string(200 + n), "Note " + std::to_string(n),
                           "Subject " + std::to_string(n), std::to_string(1000000000 + n), n);
    return text;
}

// Millisecond count that FakeClock hands the game once the wait-box test installs it with
// SetTimeSourceForTests; the test moves it forward by hand.
std::atomic<uint32_t> g_FakeMs {0};
uint32_t FakeClock()
{
    return g_FakeMs.load();
}

// One entry setup: the folder texts (an empty text leaves that file out), the exact request line
// expected on entering, and the list number a newly arrived mail should take.
struct EntryCase {
    const char* name;
    std::string inbox, filed;
    const char* request;
    int nextNumber;
};

// Lets gtest print just the case name in failure messages and test names instead of a dump of the
// struct's bytes.
void PrintTo(const EntryCase& c, std::ostream* os)
{
    *os << c.name;
}

class MailEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(MailEntry, AsksForMailNewerThanTheNewestHeldAndNumbersOnFromTheHighest)
{
    const EntryCase& c = GetParam();
    // Empty texts write no file at all, so NoFolderFiles enters with neither folder on disk.
    std::map<std::string, std::string> files;
    if (!c.inbox.empty()) files[kInbox] = c.inbox;
    if (!c.filed.empty()) files[kFiled] = c.filed;
    MailWorld mail(files);
    ASSERT_TRUE(mail.LogIn());
    const size_t mark = mail.Mark();
    mail.Enter();
    EXPECT_TRUE(mail.Server().WaitForLineAfter(mark, c.request));
    // WaitForLineAfter only proves the request came. SentUntilNow also shows it was the only line
    // sent since the mark.
    EXPECT_EQ(mail.SentUntilNow(mark), (Lines {c.request}));
    EXPECT_EQ(mail.Screen().GetNextListNumber(), c.nextNumber);

    // A mail pushed after entering must take nextNumber and go to the front of the inbox,
    // whichever folder held the highest number.
    mail.Server().Push("MAIL|FROM=Chairman|ID=90|MSG=Hi|SUBJECT=New|TIME=600|TO=12");
    // Each case's inbox holds at most one mail, so the new one makes the count one more.
    const size_t held = c.inbox.empty() ? 0 : 1;
    ASSERT_TRUE(mail.StepUntil([&] { return mail.Screen().GetFolder(CEmailScreen::kInbox).size() == held + 1; }));
    EXPECT_EQ(mail.Screen().GetFolder(CEmailScreen::kInbox).front().ListNumber, c.nextNumber);
}

// Traces: with inbox time 500 and number 12, and filed time 300 and number 41, the request asks
// SINCE=501 (newest time plus one) and numbering goes on at 42 (highest plus one). At 2147483647
// the SINCE value still grows by one, but the next number stays 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Folders, MailEntry,
    ::testing::Values(EntryCase {"NoFolderFiles", "", "", "MAILGET|SINCE=1", 1},
                      // The newest time and the highest number may lie in different folders.
                      EntryCase {"NewestInEitherFolder", FolderMail("Chairman", "7", "A", "S", "500", 12),
                                 FolderMail("Chairman", "8", "B", "T", "300", 41), "MAILGET|SINCE=501", 42},
                      // Numbers and times at the end of an int stop there.
                      EntryCase {"AtTheEndOfAnInt", FolderMail("Chairman", "7", "A", "S", "2147483647", 2147483647),
                                 "", "MAILGET|SINCE=2147483648", 2147483647}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST(MailOffline, AsksForNothingAndTheServerButtonsSayUnavailable)
{
    MailWorld mail(Files{{kInbox, Folder(3, 2)}});
    ASSERT_TRUE(mail.LogIn());
    // LogIn first, so the offline manager comes from the copies left on disk when the home screen
    // was left online, not from the sample club.
    mail.WorkOffline();
    ASSERT_EQ(GetMyManager()->ID, "12") << "the manager of the copies the home screen kept";
    ASSERT_EQ(GetMyManager()->TEAM, "10");
    const size_t mark = mail.Mark();
    mail.Enter();
    EXPECT_EQ(mail.Rows(), (Lines {"3 09/09/01|League Office|Subject 3", "2 09/09/01|League Office|Subject 2"}));
    // Selects mail 3 so that every button below has a mail to act on.
    mail.ClickRow(3);
    // Offline, each of these buttons only opens the Unpop notice, which UNOK closes again before
    // the next button is tried.
    for (const char* button : {"DeleteButt", "FileButt", "AcceptButt", "CounterButt", "RejectButt"}) {
        mail.Click(button);
        EXPECT_TRUE(FindObject("Unpop")->IsVisible()) << button;
        mail.Click(FindObject("UNOK"));
        EXPECT_FALSE(FindObject("Unpop")->IsVisible()) << button;
    }
    // Nothing was deleted or filed, and mail 3 is still the selection.
    EXPECT_EQ(mail.Numbers(CEmailScreen::kInbox), (Lines {"3*", "2"}));
    // No MAILGET on entering and nothing from the buttons: offline, the client sends no line at
    // all.
    EXPECT_TRUE(mail.SentUntilNow(mark).empty());
    // The folders still work on the local files.
    mail.Click("FilesButt");
    EXPECT_EQ(mail.Text("Title"), "Files");
}

TEST(MailArrival, ManagerSendersAreAskedForAndOtherSendersShownAsTheyCame)
{
    MailWorld mail;
    ASSERT_TRUE(mail.LogIn());
    mail.Enter();
    ASSERT_TRUE(mail.Server().WaitForLine("MAILGET|SINCE=1"));
    size_t mark = mail.Mark();
    // FROM=34 is a manager ID. The screen asks GETMANAGER for it and shows the name from the
    // reply. Time 1024149900 shows as 15/06/02 in UTC.
    mail.Server().Push("MAIL|FROM=34|ID=77|MSG=Hello|SUBJECT=Offer|TIME=1024149900|TO=12");
    ASSERT_TRUE(mail.StepUntil([&] { return mail.Rows().size() == 1; }));
    EXPECT_EQ(mail.Rows(), (Lines {"1 15/06/02|Idris Kell|Offer"}));
    EXPECT_EQ(mail.SentUntilNow(mark), (Lines {"GETMANAGER|ID=34"}));
    EXPECT_EQ(mail.Screen().GetFolder(CEmailScreen::kInbox).front().SenderShown, "Idris Kell");
    EXPECT_FALSE(FindObject("Wait")->IsVisible());

    mark = mail.Mark();
    // A sender such as Chairman is shown as it came, so no request follows this mail.
    mail.Server().Push("MAIL|FROM=Chairman|ID=78|MSG=Well done|SUBJECT=Board|TIME=1024150000|TO=12");
    ASSERT_TRUE(mail.StepUntil([&] { return mail.Rows().size() == 2; }));
    EXPECT_EQ(mail.Rows().front(), "2 15/06/02|Chairman|Board");
    EXPECT_TRUE(mail.SentUntilNow(mark).empty());
}

TEST(MailArrival, MailsThatComeTogetherAreTakenOneAFrameAndListedOnce)
{
    MailWorld mail;
    ASSERT_TRUE(mail.LogIn());
    // Does not wait, so the wait box opened by entering is still up when the mails land.
    mail.Enter(false);
    for (int i = 1; i <= 3; ++i)
        mail.Server().Push("MAIL|FROM=Scout|ID=" + std::to_string(i) + "|MSG=m|SUBJECT=Report " + std::to_string(i) +
                           "|TIME=" + std::to_string(1000 + i) + "|TO=12");
    CMailData& store = GetUserData()->Mail;
    // Waits, under the store's lock, until the network side has queued all three mails, so the
    // frames below find all three waiting.
    ASSERT_TRUE(WaitUntil([&] {
        CRecordLock hold(store);
        return store.Rows.size() == 3;
    }));
    // Each frame moves exactly one mail into the inbox. The rows are not rebuilt and the wait box
    // stays up while mail is still queued.
    for (size_t taken = 1; taken <= 3; ++taken) {
        mail.App().Step();
        EXPECT_EQ(mail.Screen().GetFolder(CEmailScreen::kInbox).size(), taken);
        EXPECT_TRUE(mail.Rows().empty()) << "rebuilt before the last mail was taken";
        EXPECT_TRUE(FindObject("Wait")->IsVisible());
    }
    // The frame after the last mail is taken rebuilds the list once. Times 1001 to 1003 all show
    // as 01/01/70.
    mail.App().Step();
    EXPECT_EQ(mail.Rows(),
              (Lines {"3 01/01/70|Scout|Report 3", "2 01/01/70|Scout|Report 2", "1 01/01/70|Scout|Report 1"}));
    EXPECT_FALSE(FindObject("Wait")->IsVisible());
}

TEST(MailArrival, TheWaitBoxClosesThreeSecondsAfterAskingWhenNoMailComes)
{
    MailWorld mail;
    ASSERT_TRUE(mail.LogIn());
    // Starts the fake clock at a nonzero time before entering, so the moment of asking is recorded
    // on the fake clock.
    g_FakeMs = 100000;
    SetTimeSourceForTests(&FakeClock);
    mail.Enter(false);
    EXPECT_TRUE(FindObject("Wait")->IsVisible());
    // At 2999 ms after asking, two more frames still leave the box open. The next millisecond
    // reaches the three seconds, and the next frame closes it.
    g_FakeMs += 2999;
    mail.App().Step(2);
    EXPECT_TRUE(FindObject("Wait")->IsVisible());
    g_FakeMs += 1;
    mail.App().Step();
    EXPECT_FALSE(FindObject("Wait")->IsVisible());
    // Puts the real clock back, so later tests do not run on the frozen fake one.
    SetTimeSourceForTests(nullptr);
}

TEST(MailSelection, PlainCtrlAndShiftClicks)
{
    MailWorld mail(Files{{kInbox, Folder(7, 2)}});
    ASSERT_TRUE(mail.LogIn());
    mail.Enter();
    const int inbox = CEmailScreen::kInbox;

    // A plain click selects mail 3, shows its text and subject, and makes 3 the anchor for Shift.
    mail.ClickRow(3);
    EXPECT_EQ(mail.Numbers(inbox), (Lines {"7", "6", "5", "4", "3*", "2"}));
    EXPECT_EQ(mail.MailText(), "Note 3");
    EXPECT_EQ(mail.Text("SUBJECTb"), "Subject 3");

    // Shift on the anchor itself adds nothing; on 7 it selects 3 to 7.
    mail.ClickRow(3, VK_SHIFT);
    EXPECT_EQ(mail.Numbers(inbox), (Lines {"7", "6", "5", "4", "3*", "2"}));
    // Shift on 7 selects every mail from the anchor up to 7, but the shown text stays that of mail
    // 3.
    mail.ClickRow(7, VK_SHIFT);
    EXPECT_EQ(mail.Numbers(inbox), (Lines {"7*", "6*", "5*", "4*", "3*", "2"}));
    EXPECT_EQ(mail.MailText(), "Note 3");

    // Ctrl adds to the selection and leaves the shown text; clicking it again keeps it.
    mail.ClickRow(2, VK_CONTROL);
    mail.ClickRow(2, VK_CONTROL);
    EXPECT_EQ(mail.Numbers(inbox), (Lines {"7*", "6*", "5*", "4*", "3*", "2*"}));
    EXPECT_EQ(mail.MailText(), "Note 3");
    // Ctrl clicks never change which mail is shown.
    EXPECT_EQ(mail.Screen().GetShownMail(), 3);

    // A plain click starts again; only the mails clicked plainly are opened.
    mail.ClickRow(6);
    EXPECT_EQ(mail.Numbers(inbox), (Lines {"7", "6*", "5", "4", "3", "2"}));
    // Only mails opened by a plain click count as opened: 6 and 3. Mails reached by Shift or Ctrl
    // are not.
    Lines opened;
    for (const CMailRecord& m : mail.Screen().GetFolder(inbox))
        if (m.Opened) opened.push_back(std::to_string(m.ListNumber));
    EXPECT_EQ(opened, (Lines {"6", "3"}));
}

TEST(MailSelection, FilesButtonTogglesTheFolderAndTheFileButton)
{
    MailWorld mail(Files{{kInbox, Folder(4, 3)}, {kFiled, Folder(2, 1)}});
    ASSERT_TRUE(mail.LogIn());
    mail.Enter();
    // Clicking mail 4 fills the sender box, so the switch below can be seen to clear it.
    mail.ClickRow(4);
    EXPECT_EQ(mail.Text("TOb"), "League Office");

    mail.Click("FilesButt");
    EXPECT_EQ(mail.Text("Title"), "Files");
    EXPECT_EQ(mail.Text("FilesButt"), "inbox");
    // In Files the File button is disabled and greyed, and its caption turns to "inbox".
    EXPECT_TRUE(mail.FileButtonGreyed());
    EXPECT_EQ(mail.Rows(), (Lines {"2 09/09/01|League Office|Subject 2", "1 09/09/01|League Office|Subject 1"}));
    // Changing folder drops the shown mail, so its sender box falls back to "-".
    EXPECT_EQ(mail.Text("TOb"), "-");

    mail.Click("FilesButt");
    EXPECT_EQ(mail.Text("Title"), "Inbox");
    EXPECT_EQ(mail.Text("FilesButt"), "files");
    EXPECT_TRUE(mail.FileButtonEnabled());
    // Back in the inbox no mail is shown (-1), and the text object is gone from the text list.
    EXPECT_EQ(mail.Screen().GetShownMail(), -1);
    EXPECT_EQ(mail.MailText(), "<no mail text>");
    EXPECT_EQ(mail.Text("TOb"), "-");
    EXPECT_EQ(mail.Text("SUBJECTb"), "-");
}

TEST(MailButtons, DeleteTellsTheServerOnlyAboutInboxMails)
{
    MailWorld mail(Files{{kInbox, Folder(5, 3)}, {kFiled, Folder(2, 1)}});
    ASSERT_TRUE(mail.LogIn());
    mail.Enter();
    // The newest inbox time is 1000000005, so the request asks SINCE=1000000006. The filed mails
    // are older and do not change it.
    ASSERT_TRUE(mail.Server().WaitForLine("MAILGET|SINCE=1000000006"));
    size_t mark = mail.Mark();
    mail.ClickRow(5);
    // Plain click on 5, then Shift on 3, selects 5, 4 and 3.
    mail.ClickRow(3, VK_SHIFT);
    mail.Click("DeleteButt");
    // One MAILDEL per selected mail, in list order, with IDs 205, 204 and 203.
    EXPECT_EQ(mail.SentUntilNow(mark), (Lines {"MAILDEL|ID=205", "MAILDEL|ID=204", "MAILDEL|ID=203"}));
    EXPECT_TRUE(mail.Rows().empty());
    EXPECT_EQ(mail.Screen().GetShownMail(), -1);

    mail.Click("FilesButt");
    mark = mail.Mark();
    // Deleting filed mail 1 only removes it locally; the server is not told.
    mail.ClickRow(1);
    mail.Click("DeleteButt");
    EXPECT_TRUE(mail.SentUntilNow(mark).empty());
    EXPECT_EQ(mail.Numbers(CEmailScreen::kFiles), (Lines {"2"}));

    // Leaving writes what is left.
    mail.Leave();
    // Leaving rewrites both files: the inbox is now empty and the filed file keeps only mail 2.
    EXPECT_EQ(mail.ReadData("m12t10wINBOX.TXT"), "");
    EXPECT_EQ(mail.ReadData("m12t10wFILED.TXT"), Folder(2, 2));
}

TEST(MailButtons, FilingMovesSelectedMailsIntoFilesByDescendingNumber)
{
    // Inbox holds 9, 7 and 5; Files holds 8 and 2. The newest time is mail 9's, 1000000009, hence
    // SINCE=1000000010.
    MailWorld mail(Files{{kInbox, Folder(9, 9) + Folder(7, 7) + Folder(5, 5)}, {kFiled, Folder(8, 8) + Folder(2, 2)}});
    ASSERT_TRUE(mail.LogIn());
    mail.Enter();
    ASSERT_TRUE(mail.Server().WaitForLine("MAILGET|SINCE=1000000010"));
    const size_t mark = mail.Mark();
    mail.ClickRow(9);
    // Plain click on 9 and Ctrl on 5 select those two and leave 7 alone.
    mail.ClickRow(5, VK_CONTROL);
    mail.Click("FileButt");
    // Filing also deletes the mails on the server, in list order.
    EXPECT_EQ(mail.SentUntilNow(mark), (Lines {"MAILDEL|ID=209", "MAILDEL|ID=205"}));
    EXPECT_EQ(mail.Numbers(CEmailScreen::kInbox), (Lines {"7"}));
    // The filed mails are merged into Files by descending number, giving 9, 8, 5, 2, not appended
    // at the end.
    EXPECT_EQ(mail.Numbers(CEmailScreen::kFiles), (Lines {"9", "8", "5", "2"}));
    EXPECT_EQ(mail.Screen().GetShownMail(), -1);

    // In Files the button is off and a click does nothing.
    mail.Click("FilesButt");
    mail.ClickRow(8);
    mail.Click("FileButt");
    // The click on 8 only changed the selection; the disabled File button moved nothing.
    EXPECT_EQ(mail.Numbers(CEmailScreen::kFiles), (Lines {"9", "8*", "5", "2"}));
}

TEST(MailButtons, OfferButtonsFetchTheReplyForTheOutbox)
{
    MailWorld mail;
    // The scripted server answers the request for resource 41 with the reply text.
    ASSERT_TRUE(mail.LogIn([](testnet::TestScript& script) {
        script.Respond(testnet::Exact("GETRESOURCE|ID=41"),
                       {"RESOURCE|ID=41|TYPE=TEXT|DATA=We accept your offer.|URL="});
    }));
    mail.Enter();
    // The text holds a var item filled from its data item, and a reply item that makes 41 the
    // mail's accept resource.
    mail.Server().Push("MAIL|FROM=Scout|ID=5|MSG=An offer for [var:PLAYER].[data:PLAYER=Ashby]"
                       "[reply:41=Accept the offer]|SUBJECT=Offer|TIME=1024149900|TO=12");
    ASSERT_TRUE(mail.StepUntil([&] { return mail.Rows().size() == 1; }));

    // No mail shown: nothing happens.
    size_t mark = mail.Mark();
    // With no mail shown, Accept sends nothing.
    mail.Click("AcceptButt");
    EXPECT_TRUE(mail.SentUntilNow(mark).empty());

    mail.ClickRow(1);
    EXPECT_EQ(mail.MailText(), "An offer for Ashby.");
    // No counter or decline item: nothing is asked for and nothing waits.
    mark = mail.Mark();
    // This mail has only an accept item, so Counter and Reject find no resource to ask for.
    mail.Click("CounterButt");
    mail.Click("RejectButt");
    EXPECT_TRUE(mail.SentUntilNow(mark).empty());

    mark = mail.Mark();
    mail.Click("AcceptButt");
    // Accept asks for reply resource 41, and the outbox popup opens once the scripted reply has
    // come back.
    EXPECT_EQ(mail.SentUntilNow(mark), (Lines {"GETRESOURCE|ID=41"}));
    ASSERT_TRUE(mail.StepUntil([] { return FindObject("OutboxPopup")->IsVisible(); }));
    // Answering leaves the mail in the inbox, still selected.
    EXPECT_EQ(mail.Numbers(CEmailScreen::kInbox), (Lines {"1*"}));
}

} // namespace
