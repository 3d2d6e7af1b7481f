#include "LabelStatusLine.h"

#include <QLabel>

namespace quillmere {

LabelStatusLine::LabelStatusLine(QLabel& label)
    : m_label(label)
    , m_text(label.text())
{
    m_catchUp.setSingleShot(true);
    QObject::connect(&m_catchUp, &QTimer::timeout, &m_label, [this] { ShowStoredText(); });
}

QString LabelStatusLine::Text() const
{
    return m_text;
}

void LabelStatusLine::SetText(const QString& text)
{
    m_catchUp.stop();
    m_text = text;
    m_label.setText(text);
}

void LabelStatusLine::ShowProgress(const QString& text)
{
    m_text = text;
    const bool intervalOver
        = !m_sinceRedraw.isValid() || m_sinceRedraw.elapsed() >= kMinRedrawIntervalMs;
    if (intervalOver) {
        m_catchUp.stop();
        m_label.setText(text);
        m_label.repaint();
        m_sinceRedraw.start();
    } else if (!m_catchUp.isActive()) {
        m_catchUp.start(static_cast<int>(kMinRedrawIntervalMs - m_sinceRedraw.elapsed()));
    }
}

void LabelStatusLine::ShowStoredText()
{
    m_label.setText(m_text);
}

} // namespace quillmere
