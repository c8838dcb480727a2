#include "commands/mail_commands.h"

#include "commands/mail_markup.h"
#include "commands/row_append.h"
#include "data/mail_vars.h"
#include "data/user_data.h"
#include "platform/tokenizer.h"

void CMailCommand::execute()
{
    CMailRecord mail;
    mail.TO = getField("TO");
    mail.FROM = getField("FROM");
    mail.TIME = getField("TIME");
    mail.MSG = getField("MSG");  // whole, markup included
    mail.ID = getField("ID");
    mail.SUBJECT = getField("SUBJECT");
    mail.SenderShown = mail.FROM;  // the e-mail screen puts the sender's name here

    const CMailMarkup markup = ReadMailMarkup(mail.MSG);
    mail.AcceptID = markup.AcceptID;
    mail.DeclineID = markup.DeclineID;
    mail.CounterID = markup.CounterID;
    mail.DataNames = markup.DataNames;
    mail.DataValues = markup.DataValues;

    AppendRow(GetUserData()->Mail, mail);
}

namespace {

// The resources that the program asks for for its own player actions: their forms must not
// be filled in with the values of whatever mail was shown last.
bool IsOwnActionResource(int id)
{
    switch (id) {
    case 18: case 24: case 25: case 27: case 34: case 39: case 51:
        return true;
    default:
        return false;
    }
}

} // namespace

void CMailTemplateCommand::execute()
{
    CMailTemplateRecord resource;
    resource.ID = getField("ID");
    resource.TYPE = getField("TYPE");
    resource.DATA = getField("DATA");
    resource.URL = getField("URL");

    // Emptied before the resource can be seen, so whoever takes it finds the lists empty.
    if (IsOwnActionResource(StringToInt(resource.ID))) ClearMailVars();

    AppendRow(GetUserData()->MailTemplate, resource);
}
