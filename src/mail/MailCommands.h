#pragma once

#include <string_view>

namespace quillmere {

struct CommandContext;
class Desktop;
class MailContentForm;
class TMailMessage;

// The commands that hand something to other programs, and the two hidden mail commands.

// The maker's web pages, both on one host.
inline constexpr std::string_view kSupportPage = "http://www.tarnwick.example/support/";
inline constexpr std::string_view kHomePage = "http://www.tarnwick.example";

// Hands an 8-bit (Windows-1252) link to the desktop's default handler: the browser for "http://",
// the mail program for "mailto:". An empty text is not handed out. Nothing is reported either way.
void OpenLink(Desktop& desktop, std::string_view link);

// Utils > "Send Email": "mailto:" followed by the current row's address exactly as it stands,
// in the program's 8-bit text. Nothing without a current row.
void SendEmail(CommandContext& context);

// Help > "Request Support" and Help > "Other Tarnwick Products".
void RequestSupport(CommandContext& context);
void OtherTarnwickProducts(CommandContext& context);

// Utils > "Edit Mail Content" (hidden): shows the mail-content form modally.
void EditMailContent(MailContentForm& form);

// Utils > "Open Email" (hidden): resets the mail component once for each selected row. Nothing is
// composed, shown or sent, and the list, its selection and the status line stay as they are.
void OpenEmail(CommandContext& context, TMailMessage& mail);

} // namespace quillmere
