#pragma once
// Widgets that the tactics and first-team screens build alike: the undo and submit buttons, the
// notice that a selection was sent, and the question about unsent changes. Their pictures and
// wording come from the layout files.
class CPopUp;
class CScreenObject;

// Adds "UndoBut" and "SubmitBut" with their help texts to the screen.
void AddUndoAndSubmit(CScreenObject* screen);
// "teamsubmitted": "Sbox" and "ButOkS".
CPopUp* MakeSubmittedBox();
// "teamchange": "Mbox", "ButOk" and "ButCancel".
CPopUp* MakeChangeBox();
// Opens the question (first team, tactics, training): the frame's menu, which may still be
// unrolled when the user left through it, closes first so that nothing covers the question.
void AskAboutUnsentChanges(CScreenObject* question);
