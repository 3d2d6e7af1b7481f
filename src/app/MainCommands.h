#pragma once

#include <array>
#include <functional>

class QWidget;

namespace quillmere {

struct CommandContext;

// The user commands of the main window. Each menu handler (and the list's double-click) runs one
// of these through the window's dispatch point.
enum class MainCommand {
    LoadEmailListFiles,
    SaveToCsvFile,
    DumpTenMails,
    DumpTwentyFiveMails,
    DumpFiftyMails,
    DumpHundredMails,
    DumpCustom,
    OpenEmail,
    EditMailContent,
    EditSelectedEmail,
    DeleteSelectedEmails,
    ClearAllEmails,
    SendEmail,
    SelectMatchingEmails,
    SelectMatchingEmailsAndAdd,
    DBase,
    OtherTarnwickProducts,
    RequestSupport,
    About,
    Count
};

constexpr std::size_t kMainCommandCount = static_cast<std::size_t>(MainCommand::Count);

// Whether a command changes the address list (its rows, texts or selection). While any command
// runs and pumps messages, no command that changes the list may start.
enum class ListEffect { ReadsList, ChangesList };

ListEffect EffectOf(MainCommand command);

constexpr std::size_t Index(MainCommand command)
{
    return static_cast<std::size_t>(command);
}

using CommandFunction = std::function<void(CommandContext&)>;
using CommandTable = std::array<CommandFunction, kMainCommandCount>;

// The function each command runs in the program; `window` owns the dialogs a command shows. An
// empty function is a command that does nothing yet.
CommandTable ProgramCommands(QWidget& window);

} // namespace quillmere
