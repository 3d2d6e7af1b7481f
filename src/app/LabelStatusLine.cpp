#include "LabelStatusLine.h"

#include <QLabel>

namespace quillmere {

LabelStatusLine::LabelStatusLine(QLabel& label)
    : m_label(label)
{
}

QString LabelStatusLine::Text() const
{
    return m_label.text();
}

void LabelStatusLine::SetText(const QString& text)
{
    m_label.setText(text);
}

void LabelStatusLine::ShowProgress(const QString& text)
{
    m_label.setText(text);
    if (!m_sinceRedraw.isValid() || m_sinceRedraw.elapsed() >= kMinRedrawIntervalMs) {
        m_label.repaint();
        m_sinceRedraw.start();
    }
}

} // namespace quillmere
