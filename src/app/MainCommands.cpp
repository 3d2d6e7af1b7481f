#include "MainCommands.h"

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

CommandTable ProgramCommands(QWidget& /*window*/)
{
    // Each command's function is bound here, one line per command, as its feature lands; until
    // then its entry stays empty and the menu item does nothing.
    CommandTable commands;
    return commands;
}

} // namespace quillmere
