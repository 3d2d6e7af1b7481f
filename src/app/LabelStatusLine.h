#pragma once

#include "StatusLine.h"

#include <QElapsedTimer>

class QLabel;

namespace quillmere {

// The status line on a label of the main window. A progress text is redrawn at once, so that
// progress shows while a long command keeps the event loop waiting; redraws closer together than
// kMinRedrawIntervalMs are left to the next ordinary repaint, which still shows the last text
// given, so a loop of a million rows does not spend its time painting.
class LabelStatusLine final : public StatusLine {
public:
    static constexpr int kMinRedrawIntervalMs = 25;

    explicit LabelStatusLine(QLabel& label);

    QString Text() const override;
    void SetText(const QString& text) override;
    void ShowProgress(const QString& text) override;

private:
    QLabel& m_label;
    QElapsedTimer m_sinceRedraw;
};

} // namespace quillmere
