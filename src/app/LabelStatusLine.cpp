#include "LabelStatusLine.h"

#include "CoarseClock.h"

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
    return m_text.ToString();
}

void LabelStatusLine::SetText(const QString& text)
{
    m_catchUp.stop();
    m_text = text;
    m_label.setText(text);
}

void LabelStatusLine::ShowProgress(const ProgressText& text)
{
    m_text = text;
    // The coarse clock is read per call, so it must cost next to nothing; its few milliseconds of
    // resolution are far below the interval.
    const qint64 now = CoarseClockMs();
    const qint64 sinceRedraw = now - m_lastRedrawMs;
    if (sinceRedraw >= kMinRedrawIntervalMs) {
        m_catchUp.stop();
        m_label.setText(m_text.ToString());
        m_label.repaint();
        m_lastRedrawMs = now;
    } else if (!m_catchUp.isActive()) {
        m_catchUp.start(static_cast<int>(kMinRedrawIntervalMs - sinceRedraw));
    }
}

void LabelStatusLine::ShowStoredText()
{
    m_label.setText(m_text.ToString());
}

} // namespace quillmere
