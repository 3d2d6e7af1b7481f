/*
 * Collects written text into blocks of m_blockSize bytes and hands each full block to
 * ScanWritableText, which searches it in place with the engine and reports matches through
 * m_onMatch. Each block is cut where AddressSafeCut allows, and the tail after the cut moves to
 * the front to be scanned with the next block. EndText and Finish both clear the stop that a zero
 * byte sets under ZeroByteRule::EndsText; Finish also scans whatever is left.
 */
#include "ScanningSink.h"

#include <algorithm>
#include <cstring>

namespace quillmere {

ScanningSink::ScanningSink(TPattern& engine, const MatchHandler& onMatch, ZeroByteRule zeroBytes,
    const std::function<void()>& beforeMatch, const std::function<void()>& afterBlock,
    std::size_t blockSize)
    : m_engine(engine)
    , m_onMatch(onMatch)
    , m_zeroBytes(zeroBytes)
    , m_beforeMatch(beforeMatch)
    , m_afterBlock(afterBlock)
    , m_blockSize(std::clamp<std::size_t>(blockSize, 1, kMaxEngineText))
    , m_limit(m_blockSize)
{
}

void ScanningSink::Reserve(std::size_t capacity)
{
    ++capacity; // the scan writes a NUL after the piece it searches in place
    if (capacity <= m_capacity)
        return;
    // Bytes already filled are copied into the larger buffer, which then replaces the old one.
    std::unique_ptr<char[]> larger(new char[capacity]);
    if (m_filled > 0)
        std::memcpy(larger.get(), m_buffer.get(), m_filled);
    m_buffer = std::move(larger);
    m_capacity = capacity;
}

void ScanningSink::Write(const char* bytes, std::size_t count)
{
    // Once a zero byte has ended the text under EndsText, the rest of every write is dropped until
    // EndText or Finish.
    while (count > 0 && !m_textEnded) {
        Reserve(m_limit);
        const std::size_t taken = std::min(count, m_limit - m_filled);
        char* const target = m_buffer.get() + m_filled;
        std::memcpy(target, bytes, taken);
        std::size_t kept = taken;
        for (char* zero = static_cast<char*>(std::memchr(target, '\0', taken)); zero;
             zero = static_cast<char*>(
                 std::memchr(zero, '\0', static_cast<std::size_t>(target + taken - zero)))) {
            // Under EndsText only the bytes before the first zero are kept; under any other rule
            // each zero becomes a line break and the search goes on past it.
            if (m_zeroBytes == ZeroByteRule::EndsText) {
                kept = static_cast<std::size_t>(zero - target);
                m_textEnded = true;
                break;
            }
            *zero = '\n';
        }
        // taken still counts the bytes dropped after a zero, so count reaches zero and the loop
        // stops.
        m_filled += kept;
        bytes += taken;
        count -= taken;
        if (m_filled == m_limit)
            ScanFullBlock();
    }
}

void ScanningSink::ScanFullBlock()
{
    std::size_t cut = AddressSafeCut(std::string_view(m_buffer.get(), m_filled));
    if (cut == 0) {
        // With no safe cut, the limit doubles (a block size of 1000 grows to 2000) and later
        // writes fill further before a cut is tried again.
        if (m_limit < kMaxEngineText) {
            m_limit = std::min(m_limit * 2, kMaxEngineText); // a line longer than a block
            return;
        }
        cut = m_filled; // a gigabyte of address characters: no exact cut exists
    }
    ScanWritableText(m_engine, m_buffer.get(), cut, m_onMatch, m_beforeMatch);
    // The bytes after the cut start the next block.
    std::memmove(m_buffer.get(), m_buffer.get() + cut, m_filled - cut);
    m_filled -= cut;
    // A block that grew for a long line goes back to its size once the line is scanned (its
    // memory stays for the next one).
    if (m_filled < m_blockSize / 2)
        m_limit = m_blockSize;
    if (m_afterBlock)
        m_afterBlock();
}

void ScanningSink::EndText()
{
    m_textEnded = false;
    const char lineBreak = '\n';
    Write(&lineBreak, 1);
}

void ScanningSink::Finish()
{
    m_textEnded = false;
    if (m_filled > 0) {
        // Reserve adds one to this, which leaves room for the NUL after the last filled byte.
        Reserve(m_filled);
        ScanWritableText(m_engine, m_buffer.get(), m_filled, m_onMatch, m_beforeMatch);
        m_filled = 0;
    }
    m_limit = m_blockSize;
    if (m_afterBlock)
        m_afterBlock();
}

} // namespace quillmere
