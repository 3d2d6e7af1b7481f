#pragma once

#include "FormSettings.h"
#include "MailContentForm.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace quillmere {

class Desktop;

// The mail-content form (`frmMailContent`, caption "Mail Content"): a subject, an attachments text
// and a message that the user types, kept between runs with the form's window placement in the
// settings file by `FormSettings1`. The program makes one at start-up and only hides it between
// showings, so within a run the controls keep what was typed.
//
// Every showing restores the stored values before the form appears; every close saves them
// (a failure is shown in the application error box and the form closes anyway); destroying the
// form saves once more if it was shown and not saved since.
class TfrmMailContent final : public QDialog,
                              public MailContentForm,
                              private TFormSettings::Window {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfrmMailContent)
public:
    TfrmMailContent(Desktop& desktop, const QString& settingsPath, QWidget* parent = nullptr);
    ~TfrmMailContent() override;

    void ShowModal() override;

    // The message box's own lines: a paragraph the box wraps counts as several lines, and an
    // empty last line (a text ending in a line break) is not counted.
    QStringList MessageLines() const;

    const TFormSettings& Settings() const { return FormSettings1; }

    // Restoring happens on every way of showing the form, before it appears.
    void setVisible(bool visible) override;
    // Every way of closing the form (close box, Esc, "Close") passes here.
    void done(int result) override;

private:
    void BuildComponents();
    void FormShow();
    void FormClose();
    void ShowError(const std::exception* error);

    // TFormSettings::Window
    WindowPlacement Placement() const override;
    void SetPlacement(const WindowPlacement& placement) override;
    void SetShowState(WindowShowState state) override;
    ScreenFacts Screen() const override;
    bool Resizable() const override { return false; }
    int FrameThickness() const override;

    Desktop& m_desktop;
    QLabel* Label1 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtSubject = nullptr;
    QTextEdit* txtMessage = nullptr;
    QPushButton* Button1 = nullptr;
    QLineEdit* txtAttachments = nullptr;
    TFormSettings FormSettings1;

    // What Qt has no place for: the placement flags and the minimised and maximised positions.
    int m_flags = 0;
    PlacementPoint m_minPosition { -1, -1 };
    PlacementPoint m_maxPosition { -1, -1 };
};

} // namespace quillmere
