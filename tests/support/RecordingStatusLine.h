#pragma once

#include "StatusLine.h"

#include <QStringList>

namespace quillmere {

// The status line for command tests: keeps the current text, every progress text in the order
// given and every final text, so a test can check both the result and the progress a command
// reported on its way.
class RecordingStatusLine final : public StatusLine {
public:
    explicit RecordingStatusLine(const QString& initialText = QStringLiteral("None"))
        : m_text(initialText)
    {
    }

    QString Text() const override { return m_text; }
    void SetText(const QString& text) override;
    void ShowProgress(const ProgressText& text) override;

    const QStringList& ProgressTexts() const { return m_progressTexts; }
    const QStringList& FinalTexts() const { return m_finalTexts; }

private:
    QString m_text;
    QStringList m_progressTexts;
    QStringList m_finalTexts;
};

} // namespace quillmere
