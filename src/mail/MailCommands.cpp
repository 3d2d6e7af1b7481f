/*
 * Turns menu commands into links handed to the desktop, or into calls on the mail-content form and
 * the mail component. Every link is built as Windows-1252 bytes and converted only in OpenLink.
 */
#include "MailCommands.h"

#include "CodePage1252.h"
#include "CommandContext.h"
#include "Desktop.h"
#include "MailContentForm.h"
#include "MailMessage.h"
#include "TListTree.h"

#include <string>

namespace quillmere {

void OpenLink(Desktop& desktop, std::string_view link)
{
    if (link.empty())
        return;
    desktop.OpenLink(FromWindows1252(link));
}

void SendEmail(CommandContext& context)
{
    const TListTree& list = context.list;
    // A negative row from RowAt means no current row, and nothing is opened.
    const int row = list.RowAt(list.CurrentRow());
    if (row < 0)
        return;
    // The link is made in the program's 8-bit text, as every link it hands out.
    OpenLink(context.desktop, "mailto:" + ToWindows1252(list.RowAddress(row)));
}

void RequestSupport(CommandContext& context)
{
    OpenLink(context.desktop, kSupportPage);
}

void OtherTarnwickProducts(CommandContext& context)
{
    OpenLink(context.desktop, kHomePage);
}

void EditMailContent(MailContentForm& form)
{
    form.ShowModal();
}

void OpenEmail(CommandContext& context, TMailMessage& mail)
{
    const TListTree& list = context.list;
    for (int row = 0; row < list.RowCount(); ++row) {
        if (!list.SelectedFlag(row))
            continue;
        mail.Clear();
        mail.Attachment.clear();
    }
}

} // namespace quillmere
