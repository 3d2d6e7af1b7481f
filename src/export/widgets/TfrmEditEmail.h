#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quillmere {

// The Edit Email dialog (`frmEditEmail`): the name and the address of one row in two edit boxes,
// OK (the default button, which Enter presses) and Cancel. The title bar's close button cancels;
// Esc does nothing. The texts are not checked: empty texts and texts that are no address pass.
// The figures of its layout are pixels at 96 dots per inch, scaled with the desktop's text size.
class TfrmEditEmail final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmEditEmail)
public:
    explicit TfrmEditEmail(QWidget* parent = nullptr);

    QLabel* Label3 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtEmailAddress = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

public Q_SLOTS:
    void Button1Click();
    void Button2Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int Scaled(int pixels) const;
    bool m_placed = false;
};

} // namespace quillmere
