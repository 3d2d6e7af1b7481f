/*
 * Keeps the status text and shows it on a label: plain texts at once, progress texts only when
 * m_redraw passes, with a single-shot timer showing the last stored text when the wait ends.
 */
#include "LabelStatusLine.h"

#include <QLabel>

namespace quillmere {

LabelStatusLine::LabelStatusLine(QLabel& label)
    : m_label(label)
    , m_text(label.text())
    , m_redraw(kMinRedrawIntervalMs)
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
    if (m_redraw.Pass()) {
        m_catchUp.stop();
        m_label.setText(m_text.ToString());
        // repaint draws at once rather than waiting for the event loop.
        m_label.repaint();
    } else if (!m_catchUp.isActive()) {
        m_catchUp.start(m_redraw.RemainingMs());
    }
}

void LabelStatusLine::ShowStoredText()
{
    m_label.setText(m_text.ToString());
}

} // namespace quillmere
