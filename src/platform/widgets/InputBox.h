#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace quillmere {

// The one-line input box: a title, a prompt, an entry field of at most 255 characters that starts
// with the preset text all selected, OK (the default button) and Cancel (which Esc presses).
class InputBox final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 255;

    InputBox(const QString& title, const QString& prompt, const QString& preset,
        QWidget* parent = nullptr);

    QLineEdit* Entry() const { return m_entry; }
    QString Prompt() const;

private:
    QLabel* m_prompt;
    QLineEdit* m_entry;
};

} // namespace quillmere
