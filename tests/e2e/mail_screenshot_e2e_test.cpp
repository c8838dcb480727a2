// Screenshots under Xvfb of the mail screen: a mail open online, the Files folder, and the
// sample club's folders while working offline, checked by pixel probes of the built pictures.
#include "screens/mail/mail_world.h"

#include <gtest/gtest.h>

#include "x11_shot.h"

namespace {

// The variable that both test bodies pass to ShotFolder and RunShotsUnderXvfb.
const char* const kShotVariable = "TARNWICK_MAIL_SHOT";

// Colours of the pictures (assets/pictures.txt).
constexpr CColour kGold(0xFFC8A040u), kListWell(0xFF8A9CB4u), kTextWell(0xFF0A1220u), kClosed(0xFFF4D060u),
    kOpen(0xFFD8D4C8u);

using xshot::Probe;

// Steps the app between tries, with 50 as the limit passed to ShootWhenRight, then checks every
// probe again, so that a failure names the picture, the probe and the colour found there in hex.
void ShootAndProbe(MailWorld& mail, const std::string& path, const std::vector<Probe>& probes)
{
    xshot::Shot shot;
    ASSERT_TRUE(xshot::ShootWhenRight([&] { mail.App().Step(); }, probes, path, shot, 50)) << "no picture";
    for (const Probe& p : probes)
        EXPECT_TRUE(xshot::Near(shot.At(p.x, p.y), p.colour))
            << path << ": " << p.what << " at " << p.x << "," << p.y << ": " << std::hex << shot.At(p.x, p.y);
}

// Four probes shared by every mail picture, plus the first row's envelope: kOpen when that mail
// has been read, kClosed when it has not.
std::vector<Probe> Panels(CColour firstEnvelope)
{
    return {{"title box's gold edge", 20, 120, kGold},
            {"main panel's gold edge", 20, 400, kGold},
            {"message list's mid-tone well", 520, 334, kListWell},
            {"mail text's dark well", 740, 542, kTextWell},
            {"first row's envelope", 40, 200, firstEnvelope}};
}

std::string GameData(const char* leaf)
{
    // Reads a data file of the built game whole, in binary mode, for the offline sample.
    std::ifstream in(std::string(TARNWICK_BINARY_DIR) + "/game/Data/" + leaf, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void OnlineShots(const std::string& dir)
{
    MailWorld mail(Files {{"Data/m12t10wFILED.TXT", FolderMail("Chairman", "5", "Welcome to the club.", "Welcome",
                                                               "1024000000", 1, 1)}});
    ASSERT_TRUE(mail.LogIn());
    mail.Enter();
    mail.Server().Push("MAIL|FROM=Physio|ID=7|MSG=Two players need rest.|SUBJECT=Injuries|TIME=1024100000|TO=12");
    mail.Server().Push("MAIL|FROM=34|ID=8|MSG=Idris Kell offers 450,000 for [var:PLAYER] until [var:UNTILTIME]."
                       "\\n\\nAnswer with the buttons above.[data:PLAYER=Adam Ashby][data:UNTILTIME=1024149900]"
                       "[reply:41=Accept the offer]|SUBJECT=Offer for Adam Ashby|TIME=1024149900|TO=12");
    // Both pushed mails have arrived, while the filed mail stays in its own folder.
    ASSERT_TRUE(mail.StepUntil([&] { return mail.Rows().size() == 2; }));
    mail.ClickRow(3);
    std::vector<Probe> probes = Panels(kOpen);
    // The second row is still unread, so its envelope must be closed while the first row's shows
    // open.
    probes.push_back({"unread row's envelope", 40, 224, kClosed});
    ShootAndProbe(mail, dir + "/mail_open.bmp", probes);

    mail.Click("FilesButt");
    // The Files folder lists the filed mail, which is already read, so its envelope is open.
    ShootAndProbe(mail, dir + "/mail_files.bmp", Panels(kOpen));
}

void OfflineShot(const std::string& dir)
{
    MailWorld mail(Files {{"Data/MYMANAGER.TXT", GameData("MYMANAGER.TXT")},
                          {"Data/MYTEAM.TXT", GameData("MYTEAM.TXT")},
                          {"Data/m5001t101wINBOX.TXT", GameData("m5001t101wINBOX.TXT")},
                          {"Data/m5001t101wFILED.TXT", GameData("m5001t101wFILED.TXT")}});
    // Offline, the screen lists the sample club's folders from the files given, and the first
    // row's envelope stays closed.
    mail.WorkOffline();
    mail.Enter();
    mail.ClickRow(4);
    ShootAndProbe(mail, dir + "/mail_offline.bmp", Panels(kClosed));
}

} // namespace

TEST(MailScreenshotE2E, AMailOpenAndTheFilesFolder)
{
    // With the variable set, this process draws and probes; otherwise it starts the test again
    // under Xvfb, writing to the named log.
    if (const char* dir = x11shot::ShotFolder(kShotVariable)) return OnlineShots(dir);
    x11shot::RunShotsUnderXvfb(kShotVariable, "MailScreenshotE2E.AMailOpenAndTheFilesFolder", "mail_online.log");
}

TEST(MailScreenshotE2E, TheOfflineSamples)
{
    if (const char* dir = x11shot::ShotFolder(kShotVariable)) return OfflineShot(dir);
    x11shot::RunShotsUnderXvfb(kShotVariable, "MailScreenshotE2E.TheOfflineSamples", "mail_offline.log");
}
