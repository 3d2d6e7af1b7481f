#include "MainCommands.h"

#include "AboutMsg.h"
#include "CommandContext.h"
#include "ExportCommands.h"
#include "HarvestCommands.h"
#include "MailCommands.h"
#include "MailMessage.h"
#include "QtDesktop.h"
#include "WidgetEditEmailDialog.h"

#include <memory>

namespace quillmere {

ListEffect EffectOf(MainCommand command)
{
    switch (command) {
    case MainCommand::LoadEmailListFiles:
    case MainCommand::EditSelectedEmail:
    case MainCommand::DeleteSelectedEmails:
    case MainCommand::ClearAllEmails:
    case MainCommand::SelectMatchingEmails:
    case MainCommand::SelectMatchingEmailsAndAdd:
        return ListEffect::ChangesList;
    default:
        return ListEffect::ReadsList;
    }
}

CommandTable ProgramCommands(QWidget& window)
{
    // One line per command binds its function as its feature lands, e.g.
    //     commands[Index(MainCommand::ClearAllEmails)] = ClearAllEmails;
    // until then the entry stays empty and the menu item does nothing.
    CommandTable commands;
    commands[Index(MainCommand::LoadEmailListFiles)] = LoadEmailListFiles;
    commands[Index(MainCommand::SelectMatchingEmails)] = SelectMatchingEmails;
    commands[Index(MainCommand::SelectMatchingEmailsAndAdd)] = SelectMatchingEmailsAndAddNew;
    commands[Index(MainCommand::EditSelectedEmail)]
        = [dialog = WidgetEditEmailDialog(window)](
              CommandContext& context) mutable { EditSelectedEmail(context, dialog); };
    commands[Index(MainCommand::DeleteSelectedEmails)] = DeleteSelectedEmails;
    commands[Index(MainCommand::ClearAllEmails)] = ClearAllEmails;
    commands[Index(MainCommand::SaveToCsvFile)] = SaveToCsvFile;
    commands[Index(MainCommand::DBase)] = ChooseDBaseFile;
    commands[Index(MainCommand::DumpTenMails)]
        = [](CommandContext& context) { DumpToTextFile(context, 10); };
    commands[Index(MainCommand::DumpTwentyFiveMails)]
        = [](CommandContext& context) { DumpToTextFile(context, 25); };
    commands[Index(MainCommand::DumpFiftyMails)]
        = [](CommandContext& context) { DumpToTextFile(context, 50); };
    commands[Index(MainCommand::DumpHundredMails)]
        = [](CommandContext& context) { DumpToTextFile(context, 100); };
    commands[Index(MainCommand::DumpCustom)] = DumpCustom;
    commands[Index(MainCommand::SendEmail)] = SendEmail;
    commands[Index(MainCommand::RequestSupport)] = RequestSupport;
    commands[Index(MainCommand::OtherTarnwickProducts)] = OtherTarnwickProducts;
    // The window's mail component (`MailMessage1`), kept for the whole run by the table, which the
    // window owns.
    auto mailMessage1 = std::make_shared<TMailMessage>();
    commands[Index(MainCommand::OpenEmail)]
        = [mailMessage1](CommandContext& context) { OpenEmail(context, *mailMessage1); };
    // The About dialog waits for the user with exec(); a test puts its own function here.
    commands[Index(MainCommand::About)] = [&window](CommandContext& context) {
        ShowAboutDialog(window, context.desktop, QtDesktop::RunModal);
    };
    return commands;
}

} // namespace quillmere
