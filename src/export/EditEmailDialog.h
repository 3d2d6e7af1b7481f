#pragma once

#include <QString>
#include <optional>

namespace quillmere {

// The two texts of the Edit Email dialog.
struct EmailEntry {
    QString name;
    QString address;

    bool operator==(const EmailEntry&) const = default;
};

// The Edit Email dialog as the edit command sees it, so that the command needs no widgets and runs
// headless in tests: the program shows a fresh modal form each time (TfrmEditEmail), tests answer
// with a scripted one.
class EditEmailDialog {
public:
    virtual ~EditEmailDialog() = default;

    // Shows a new dialog with `entry` in its fields. The texts as the user left them when OK ends
    // it; none when Cancel or the title bar's close button does. The dialog checks nothing.
    virtual std::optional<EmailEntry> Edit(const EmailEntry& entry) = 0;
};

} // namespace quillmere
