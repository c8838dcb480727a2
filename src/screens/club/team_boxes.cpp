/*
 * Builds the undo and submit buttons, the notice that a selection was sent and the question about
 * unsent changes, each as a widget tree whose child names the screens' event handlers match on.
 * The two Make functions return popups that the caller must add to its screen and show.
 */
#include "screens/club/team_boxes.h"

#include "platform/font.h"
#include "ui/popup.h"
#include "ui/screen_manager.h"
#include "ui/select_button.h"
#include "ui/static_graphic.h"

namespace {

// The caller owns the returned button. Every button built here starts at 0,0 with the
// "generic\\nographic" picture.
CSelectButton* MakeButton(const char* name, const char* caption, const char* font)
{
    return new CSelectButton(name, caption, GetFont(font), 0, 0, "generic\\nographic");
}

} // namespace

void AddUndoAndSubmit(CScreenObject* screen)
{
    CSelectButton* undo = MakeButton("UndoBut", "undo", "mbRoman16");
    screen->AddChild(undo);
    undo->SetHelpText("Undo the changes that you have just made");
    CSelectButton* submit = MakeButton("SubmitBut", "submit", "mbRoman16");
    screen->AddChild(submit);
    submit->SetHelpText("Send your team selection to the server");
}

CPopUp* MakeSubmittedBox()
{
    auto* box = new CPopUp("teamsubmitted");
    box->AddChild(new CStaticGraphic("Sbox", "", 0, 0));
    box->AddChild(MakeButton("ButOkS", "OK", "mbRoman14"));
    return box;
}

CPopUp* MakeChangeBox()
{
    auto* box = new CPopUp("teamchange");
    box->AddChild(new CStaticGraphic("Mbox", "", 0, 0));
    box->AddChild(MakeButton("ButOk", " ", "mbRoman14"));
    box->AddChild(MakeButton("ButCancel", " ", "mbRoman14"));
    return box;
}

void AskAboutUnsentChanges(CScreenObject* question)
{
    // The close event is sent before the show, so the question is shown after the menu has been
    // told to roll up.
    SendEvent("CloseMenu", "question");
    question->ShowAndRedraw();
}
