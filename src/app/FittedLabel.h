#pragma once

#include <QLabel>

namespace quillmere {

// A one-line label that shows its whole text within its width. The status line sits where the
// window's layout leaves it some 210 pixels (at 96 dots per inch), and the desktop's fonts are
// wider than the one the layout was made for; so a text wider than the label is drawn in a
// narrower cut of the label's font, down to kNarrowestStretch per cent of its width, instead of
// being cut off at the window's edge. Texts that fit are drawn as any label draws them.
class FittedLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FittedLabel)
public:
    static constexpr int kNarrowestStretch = 55; // per cent; still readable at 8 points

    explicit FittedLabel(const QString& text, QWidget* parent = nullptr);

    // The font the current text is drawn in.
    QFont FittedFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace quillmere
