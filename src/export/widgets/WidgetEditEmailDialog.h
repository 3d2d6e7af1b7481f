#pragma once

#include "EditEmailDialog.h"

#include <functional>

class QDialog;
class QWidget;

namespace quillmere {

// The Edit Email dialog of the program: each Edit builds a new TfrmEditEmail owned by the main
// window, shows it modally and destroys it, so no state is kept between showings.
class WidgetEditEmailDialog final : public EditEmailDialog {
public:
    // Shows the form and returns its result code: exec() in the program; tests answer the form
    // in place instead.
    using DialogRunner = std::function<int(QDialog&)>;

    explicit WidgetEditEmailDialog(QWidget& owner, DialogRunner runDialog = RunModal);

    static int RunModal(QDialog& dialog);

    std::optional<EmailEntry> Edit(const EmailEntry& entry) override;

private:
    QWidget* m_owner;
    DialogRunner m_runDialog;
};

} // namespace quillmere
