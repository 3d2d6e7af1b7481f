/*
 * Counts files, bytes and addresses, and redraws one stderr line in place using a carriage return.
 * Drawing is throttled by m_redraw, unless it is forced or no line is shown yet. Interrupt and
 * Finish end the line with a newline and clear m_shown, so the next draw starts fresh.
 */
#include "ProgressLine.h"

#include <cstdio>

namespace quillmere {

void ProgressLine::AddBytes(std::uint64_t bytes)
{
    m_bytes += bytes;
    Draw(false);
}

void ProgressLine::AddressFound()
{
    // Nothing is drawn here; the new count appears with the next byte or file update.
    ++m_addresses;
}

void ProgressLine::FileDone()
{
    ++m_files;
    Draw(false);
}

void ProgressLine::Draw(bool force)
{
    if (!m_enabled)
        return;
    // The line is drawn when forced, when none is shown yet, or when m_redraw.Pass() lets it
    // through.
    if (!m_redraw.Pass() && !force && m_shown)
        return;
    m_shown = true;
    std::fprintf(stderr, "\r%llu files, %.1f MB, %llu addresses found",
        static_cast<unsigned long long>(m_files), static_cast<double>(m_bytes) / 1e6,
        static_cast<unsigned long long>(m_addresses));
    std::fflush(stderr);
}

void ProgressLine::Interrupt()
{
    if (m_enabled && m_shown) {
        std::fputc('\n', stderr);
        m_shown = false;
    }
}

void ProgressLine::Finish()
{
    if (!m_enabled)
        return;
    Draw(true);
    std::fputc('\n', stderr);
    m_shown = false;
}

} // namespace quillmere
