/*
 * Each Edit builds a form filled from the entry and returns the edited texts only when the form is
 * accepted.
 */
#include "WidgetEditEmailDialog.h"

#include "TfrmEditEmail.h"

#include <QLineEdit>

namespace quillmere {

WidgetEditEmailDialog::WidgetEditEmailDialog(QWidget& owner, DialogRunner runDialog)
    : m_owner(&owner)
    , m_runDialog(std::move(runDialog))
{
}

int WidgetEditEmailDialog::RunModal(QDialog& dialog)
{
    return dialog.exec();
}

std::optional<EmailEntry> WidgetEditEmailDialog::Edit(const EmailEntry& entry)
{
    TfrmEditEmail form(m_owner);
    form.txtName->setText(entry.name);
    form.txtEmailAddress->setText(entry.address);
    // Any other result, such as Cancel or the title bar's close button, returns no entry.
    if (m_runDialog(form) != QDialog::Accepted)
        return std::nullopt;
    return EmailEntry { form.txtName->text(), form.txtEmailAddress->text() };
}

} // namespace quillmere
