#pragma once

#include <QString>

namespace quillmere {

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
    virtual void ShowProgress(const QString& text) = 0;
};

} // namespace quillmere
