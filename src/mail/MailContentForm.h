#pragma once

namespace quillmere {

// The mail-content form as the Edit Mail Content command sees it, so the command needs no widgets.
class MailContentForm {
public:
    virtual ~MailContentForm() = default;

    // Shows the form modally, its stored values restored on the way in; returns when it closes.
    virtual void ShowModal() = 0;
};

} // namespace quillmere
