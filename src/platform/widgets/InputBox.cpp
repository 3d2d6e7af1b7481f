/*
 * Builds the one-line input dialog: a prompt label tied to an entry field, and OK/Cancel buttons
 * wired to accept and reject, all in a fixed-size vertical layout.
 */
#include "InputBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

InputBox::InputBox(
    const QString& title, const QString& prompt, const QString& preset, QWidget* parent)
    : QDialog(parent)
    , m_prompt(new QLabel(prompt, this))
    , m_entry(new QLineEdit(this))
{
    setWindowTitle(title);
    m_entry->setMaxLength(kMaxLength);
    // The preset is cut before it is set, so a 300-character preset starts as its first 255.
    m_entry->setText(preset.left(kMaxLength));
    m_entry->selectAll();
    // A mnemonic in the prompt text moves the focus to the entry.
    m_prompt->setBuddy(m_entry);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_entry);
    layout->addWidget(buttons);
    // The dialog keeps its layout's size and cannot be resized; the entry's minimum width of about
    // 40 average characters sets that size.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_entry->setMinimumWidth(m_entry->fontMetrics().averageCharWidth() * 40);
}

QString InputBox::Prompt() const
{
    return m_prompt->text();
}

} // namespace quillmere
