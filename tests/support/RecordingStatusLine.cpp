/*
 * Both setters replace the current text and append it to their own record list.
 */
#include "RecordingStatusLine.h"

namespace quillmere {

void RecordingStatusLine::SetText(const QString& text)
{
    m_text = text;
    m_finalTexts += text;
}

void RecordingStatusLine::ShowProgress(const ProgressText& text)
{
    m_text = text.ToString();
    m_progressTexts += m_text;
}

} // namespace quillmere
