#include "MainCommands.h"

#include "ExportCommands.h"
#include "HarvestCommands.h"
#include "WidgetEditEmailDialog.h"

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
    return commands;
}

} // namespace quillmere
