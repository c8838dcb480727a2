/*
 * Turns the club header into a call indicator. Call words reach it through HandleTelepaging, which
 * turns the plate red, makes the two shirt buttons answer and hang-up, and starts the ring, while
 * pickup and answering open the one-to-one chat. The globals g_CallPartner, g_CallRinging,
 * g_RingFlashTime and g_RingFlashPhase carry the call between calls. RingFlashStep reads them each
 * frame to flash the plate, and HandleCallHeaderEvent turns header clicks into pickup or hangup.
 * Each change also sets WhoChanged, and each return to idle redraws the own club's shirts and
 * names.
 */
#include "screens/frame/telepaging.h"

#include "data/accessors.h"
#include "data/fill_wait.h"
#include "data/lookup.h"
#include "data/user_data.h"
#include "net/server_comms.h"
#include "platform/clock.h"
#include "platform/tokenizer.h"
#include "screens/frame/call_state.h"
#include "screens/shared/shirt_picture.h"
#include "ui/screen_manager.h"

namespace {

// Half a flash cycle: the plate changes every 500 ms, so red, plain and red again takes a second.
constexpr uint32_t kRingStepMs = 500;
constexpr const char* kPlainPlate = "ChangeGraphic=generic\\team_header.tga";
constexpr const char* kRedPlate = "ChangeGraphic=generic\\team_header_red.tga";

bool Contains(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

void NoteWhoChanged()
{
    CGeneralData& general = GetUserData()->General;
    CRecordLock hold(general);
    general.WhoChanged = true;
}

// Also moves the chat box: up for any partner, down once the partner is cleared.
void SetPartner(const std::string& partner)
{
    g_CallPartner = partner;
    g_ChatBoxState = partner.empty() ? "Down" : "Up";
}

// Own club's shirts on the two shirt buttons and the plain plate.
void RestoreHeaderLook()
{
    std::string name, nationality;
    CTeamData* club = GetMyTeam();
    {
        // Names are copied under the lock and the events are sent after it is released, so no
        // event goes out while the record is held.
        CRecordLock hold(*club);
        name = club->NAME;
        nationality = club->NATIONALITY;
    }
    SendEvent("CShrtH", "ChangeGraphic=" + ShirtPictureName(nationality, name, "_Home"));
    SendEvent("CShrtA", "ChangeGraphic=" + ShirtPictureName(nationality, name, "_Away"));
    SendEvent("TeamHead", kPlainPlate);
}

// The own club's and manager's names in the header texts.
void RestoreHeaderTexts()
{
    std::string name, team;
    CManagerData* me = GetMyManager();
    {
        CRecordLock hold(*me);
        name = me->NAME;
        team = me->TEAM;
    }
    std::string club;
    GetTeamName(StringToInt(team), club);
    SendEvent("CTeamH", "ChangeText=" + club);
    SendEvent("CManH", "ChangeText=Manager: " + name);
}

void StartRinging()
{
    g_CallRinging = 1;
    g_RingFlashTime = GetTime();
    g_RingFlashPhase = 0;
}

void Called(const std::string& message)
{
    CFillWait fill; // the pass's bound; its own when shown outside a pass
    // While it rings, the home shirt carries the answer picture and the away shirt the hang-up
    // picture, which HandleCallHeaderEvent relies on.
    SendEvent("TeamHead", kRedPlate);
    SendEvent("CShrtH", "ChangeGraphic=generic\\answer.tga");
    SendEvent("CShrtA", "ChangeGraphic=generic\\hangup.tga");
    StartRinging();
    SetPartner(CallSender(message, "calling"));
    // A caller whose record never arrives is shown by his ID.
    std::string name = g_CallPartner, club;
    CManagerData* caller = WaitForManager(g_CallPartner);
    if (caller != nullptr && caller != PlaceholderManager()) {
        std::string team;
        {
            CRecordLock hold(*caller);
            name = caller->NAME;
            team = caller->TEAM;
        }
        GetTeamName(StringToInt(team), club);
    }
    // This is the reverse of the idle header: the caller's name goes in the team line and his club
    // in the manager line, which stays empty when his record never arrives.
    SendEvent("CTeamH", "ChangeText=" + name);
    SendEvent("CManH", "ChangeText=" + club);
    NoteWhoChanged();
}

// The other side answered or confirmed: the chat opens one to one.
void Connected(const std::string& partner)
{
    SendEvent("ComChat", "On");
    SendEvent("Chat", "1-2-1");
    g_CallRinging = 0;
    SetPartner(partner);
    NoteWhoChanged();
    RestoreHeaderTexts();
}

} // namespace

std::string CallSender(const std::string& message, const std::string& word)
{
    // Takes what comes before the last occurrence of the word, so ("123calling", "calling") gives
    // "123"; without the word, the whole message comes back.
    const size_t at = message.rfind(word);
    return at == std::string::npos ? message : message.substr(0, at);
}

void ResetCallHeader(const std::string& word)
{
    RestoreHeaderLook();
    g_CallRinging = 0;
    g_RingFlashPhase = 0;
    if (!word.empty()) {
        SendToServer("PAGE|TO=" + g_CallPartner + "|MSG=" + word);
        // A pickup leaves the partner set for the open chat; only a hangup clears him.
        if (word == "hangup") SetPartner("");
    }
    NoteWhoChanged();
    RestoreHeaderTexts();
}

void EndCallQuietly()
{
    RestoreHeaderLook();
    g_CallRinging = 0;
    SetPartner("");
    NoteWhoChanged();
    RestoreHeaderTexts();
}

void HangUpFromChat()
{
    if (g_CallPartner.empty()) return;
    SendToServer("PAGE|TO=" + g_CallPartner + "|MSG=hangup");
    EndCallQuietly();
}

void HandleTelepaging(const std::string& message)
{
    // IMcalling is tested before calling because it contains that word; the other order would send
    // it through Called.
    if (Contains(message, "IMcalling")) {
        SendEvent("TeamHead", kRedPlate);
        StartRinging();
        NoteWhoChanged();
    } else if (Contains(message, "calling")) {
        Called(message);
    } else if (Contains(message, "pickup")) {
        SendEvent("TeamHead", kPlainPlate);
        g_CallRinging = 0;
        const std::string partner = CallSender(message, "pickup");
        SendToServer("PAGE|TO=" + partner + "|MSG=answering");
        Connected(partner);
    }
    // These two are tested apart from the chain above, so one message can act on more than one
    // word.
    if (Contains(message, "hangup")) {
        SendEvent("ComChat", "Off");
        EndCallQuietly();
    }
    if (Contains(message, "answering")) {
        SendEvent("TeamHead", kPlainPlate);
        Connected(CallSender(message, "answering"));
    }
}

bool HandleCallHeaderEvent(const std::string& target, const std::string& message)
{
    if (target == "TELEPAGING") {
        HandleTelepaging(message);
        return true;
    }
    if (!g_CallRinging || !Contains(message, "LUp")) return false;
    // Only the home shirt, which shows the answer picture, picks up; the away shirt, the plate and
    // both texts hang up.
    if (target == "CShrtH") {
        ResetCallHeader("pickup");
        return true;
    }
    if (target == "CShrtA" || target == "TeamHead" || target == "CTeamH" || target == "CManH") {
        ResetCallHeader("hangup");
        return true;
    }
    return false;
}

void AnswerRingingCallOnScreenChange()
{
    if (g_CallRinging) ResetCallHeader("pickup");
}

void RingFlashStep()
{
    if (!g_CallRinging || GetTime() - g_RingFlashTime <= kRingStepMs) return;
    // The time advances by a fixed step rather than to now, so after a stall the plate changes on
    // several frames in a row until it catches up.
    g_RingFlashTime += kRingStepMs;
    if (g_RingFlashPhase == 1) {
        SendEvent("TeamHead", kRedPlate);
        g_RingFlashPhase = 0;
    } else {
        SendEvent("TeamHead", kPlainPlate);
        g_RingFlashPhase = 1;
    }
}
