#pragma once

#include "MarkupText.h"

#include <QString>
#include <QWidget>

namespace quillmere {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

// The standard label the styled, hyperlink and HTML labels build on: a caption with a font, a
// font colour, a background colour, alignment, auto-size and word wrap. It has no background of
// its own unless it is opaque, so it paints on its parent's surface as a light control does. The
// mouse entering and leaving and every change of the font (its colour included) reach overridable
// operations, which the derived labels hook. Setters that get the value already held do nothing.
class TCustomLabel : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TCustomLabel)
public:
    explicit TCustomLabel(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    // The text colour belongs to the font, as the label's font carries it.
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool show);

protected:
    // The label's size follows its caption when AutoSize is on (called after every change that
    // can change the extent). The base sizes the label to the plain text extent.
    virtual void AdjustBounds();
    virtual void FontChanged();
    virtual void MouseEnter() { }
    virtual void MouseLeave() { }

    // The caption's text format as Qt's text flags: alignment, tabs expanded, word wrap, the
    // accelerator character.
    int TextFlags() const;
    // Sets the bounds after a measure, keeping the right edge of right-justified labels.
    void SetMeasuredSize(int width, int height);

    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QString m_caption;
    TColor m_fontColor = clWindowText;
    TColor m_color = clBtnFace;
    bool m_transparent = false;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    bool m_showAccelChar = true;
};

} // namespace quillmere
