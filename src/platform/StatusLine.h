#pragma once

#include <QString>
#include <QtGlobal>

namespace quillmere {

// A progress text for the status line: either a ready text, or a writer and the two numbers it
// writes out (a file number and a count, an item and a total). The second form costs nothing to
// make, and is written out only when the text is drawn or read: a loop may report progress for
// each of a million matches, and almost none of those texts are ever seen.
class ProgressText {
public:
    using Writer = QString (*)(qint64 first, qint64 second);

    ProgressText(const QString& text) // NOLINT(google-explicit-constructor): any text is progress
        : m_text(text)
    {
    }
    ProgressText(Writer writer, qint64 first, qint64 second)
        : m_writer(writer)
        , m_first(first)
        , m_second(second)
    {
    }

    QString ToString() const { return m_writer ? m_writer(m_first, m_second) : m_text; }

private:
    QString m_text;
    Writer m_writer = nullptr;
    qint64 m_first = 0;
    qint64 m_second = 0;
};

// The main window's one-line status label, as the commands see it.
class StatusLine {
public:
    virtual ~StatusLine() = default;

    virtual QString Text() const = 0;

    // A final text: stored, and shown with the next ordinary repaint.
    virtual void SetText(const QString& text) = 0;

    // A progress text inside a loop: stored and redrawn at once, so that progress shows during long
    // commands. An implementation may skip redraws that come faster than the eye can follow, as
    // long as the stored text is always the last one given.
    virtual void ShowProgress(const ProgressText& text) = 0;
};

} // namespace quillmere
