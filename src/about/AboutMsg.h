#pragma once

#include <QDialog>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace quillmere {

class Desktop;
class THtmlLabel;
class TUrlLabel;

// The About dialog (`frmAbout`): the program's name and version, the developer, a mail and a web
// link to the maker, four other products of the maker as HTML links, and the "Ok" button. It keeps
// nothing: each showing is a new instance, so its links start unvisited every time. Enter closes
// it (the button is the default one); Escape does not (no button cancels). Links open through the
// desktop.
class TfrmAbout final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmAbout)
public:
    TfrmAbout(Desktop& desktop, QWidget* owner);
    ~TfrmAbout() override;

    // Where the dialog goes: centred over the main window when that is shown, else centred on the
    // screen; never left of or above the desktop.
    QPoint Placement() const;

public Q_SLOTS:
    void btThanksClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Scaled(int pixels) const;
    void BuildComponents(Desktop& desktop);

    QGroupBox* GroupBox1 = nullptr;
    QLabel* lbProgramName = nullptr;
    QLabel* Label1 = nullptr;
    TUrlLabel* UrlLabel1 = nullptr;
    TUrlLabel* UrlLabel3 = nullptr;
    QLabel* lbFullversionInfo = nullptr;
    THtmlLabel* lbBuyURL = nullptr;
    THtmlLabel* UrlLabel4 = nullptr;
    THtmlLabel* HtmlLabel1 = nullptr;
    THtmlLabel* HtmlLabel2 = nullptr;
    QLabel* Label2 = nullptr;
    TUrlLabel* UrlLabel2 = nullptr;
    QPushButton* btThanks = nullptr;
};

// Shows a dialog and returns its result: exec() in the program.
using AboutRunner = std::function<int(QDialog&)>;

// The About command: a new About dialog owned by `owner`, shown modally by `run`, destroyed when
// it closes.
void ShowAboutDialog(QWidget& owner, Desktop& desktop, const AboutRunner& run);

} // namespace quillmere
