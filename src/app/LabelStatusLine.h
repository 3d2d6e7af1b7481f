#pragma once

#include "StatusLine.h"
#include "Throttle.h"

#include <QString>
#include <QTimer>

class QLabel;

namespace quillmere {

// The status line on a label of the main window. A progress text is redrawn at once, so that
// progress shows while a long command keeps the event loop waiting. Progress texts that come
// closer together than kMinRedrawIntervalMs are only stored, and not even written out: setting a
// label's text costs far more than finding an address, so a loop of a million matches would
// otherwise spend its time there. The last stored text reaches the label when the interval is over
// (on the next turn of the event loop after it), so the label always ends up showing the last text
// given.
class LabelStatusLine final : public StatusLine {
public:
    static constexpr int kMinRedrawIntervalMs = 25;

    explicit LabelStatusLine(QLabel& label);

    QString Text() const override;
    void SetText(const QString& text) override;
    void ShowProgress(const ProgressText& text) override;

private:
    void ShowStoredText();

    QLabel& m_label;
    ProgressText m_text;
    Throttle m_redraw;
    QTimer m_catchUp; // brings a stored progress text to the label once the interval is over
};

} // namespace quillmere
