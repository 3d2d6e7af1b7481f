#include "RecordingStatusLine.h"

namespace quillmere {

void RecordingStatusLine::SetText(const QString& text)
{
    m_text = text;
    m_finalTexts += text;
}

void RecordingStatusLine::ShowProgress(const QString& text)
{
    m_text = text;
    m_progressTexts += text;
}

} // namespace quillmere
