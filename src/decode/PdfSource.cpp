#include "PdfSource.h"

#include "DecodeContext.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <zlib.h>

namespace quillmere {

namespace {

constexpr std::size_t kInSize = 65536;
// Bytes kept before the unread ones when the buffer is compacted: "end" of an "endstream" that
// was passed on must still be seen before its "stream".
constexpr std::size_t kLookBehind = 3;
constexpr std::string_view kKeyword = "stream";

} // namespace

PdfSource::PdfSource(ByteSource& source, const DecodeContext& context, std::string member)
    : m_source(source)
    , m_context(context)
    , m_member(std::move(member))
    , m_in(new char[kInSize])
    , m_zlib(std::make_unique<z_stream>())
{
}

PdfSource::~PdfSource()
{
    if (m_inflating)
        inflateEnd(m_zlib.get());
}

void PdfSource::Fill()
{
    m_needInput = false;
    if (m_sourceEnded)
        return;
    const std::size_t keep = std::min(kLookBehind, m_inStart);
    const std::size_t from = m_inStart - keep;
    std::memmove(m_in.get(), m_in.get() + from, m_inEnd - from);
    m_dropped += from;
    m_inEnd -= from;
    m_inStart = keep;
    const std::size_t count = m_source.Read(m_in.get() + m_inEnd, kInSize - m_inEnd);
    m_inEnd += count;
    m_sourceEnded = count == 0;
}

void PdfSource::StartStream()
{
    *m_zlib = z_stream {};
    if (inflateInit(m_zlib.get()) != Z_OK)
        return; // out of memory: the stream passes as it is
    m_inflating = true;
    m_streamOffset = m_dropped + m_inStart;
    m_streamIn = 0;
    m_streamOut = 0;
}

void PdfSource::EndStream(const char* problem)
{
    inflateEnd(m_zlib.get());
    m_inflating = false;
    if (problem)
        m_context.Report(
            JoinMember(m_member, "stream at byte " + std::to_string(m_streamOffset)), problem);
}

std::size_t PdfSource::PassRaw(char* buffer, std::size_t size)
{
    const std::string_view pending(m_in.get() + m_inStart, m_inEnd - m_inStart);
    const std::size_t found = pending.find(kKeyword);
    std::size_t passed; // how many pending bytes go out as they are
    bool startsStream = false;
    if (found == std::string_view::npos) {
        // The end of the buffer may hold the start of the keyword: it waits for more input.
        passed = m_sourceEnded ? pending.size()
                               : pending.size() - std::min(pending.size(), kKeyword.size() - 1);
    } else {
        const std::size_t after = found + kKeyword.size();
        const std::size_t absolute = m_inStart + found;
        const bool endKeyword
            = absolute >= kLookBehind && std::string_view(m_in.get() + absolute - 3, 3) == "end";
        if (!m_sourceEnded && after + 2 > pending.size()) {
            passed = found; // the line break after the keyword is not read yet
        } else {
            std::size_t lineBreak = 0;
            if (pending.substr(after).starts_with("\r\n"))
                lineBreak = 2;
            else if (pending.substr(after).starts_with('\n'))
                lineBreak = 1;
            startsStream = !endKeyword && lineBreak > 0;
            passed = after + lineBreak;
            if (startsStream && passed > size) {
                startsStream = false; // the keyword goes out with the next read
                passed = found;
            }
        }
    }
    passed = std::min(passed, size);
    if (passed == 0 && !startsStream) {
        m_needInput = !m_sourceEnded;
        return 0;
    }
    std::memcpy(buffer, pending.data(), passed);
    m_inStart += passed;
    if (startsStream)
        StartStream();
    return passed;
}

std::size_t PdfSource::Inflate(char* buffer, std::size_t size)
{
    z_stream& zlib = *m_zlib;
    const std::size_t pending = m_inEnd - m_inStart;
    zlib.next_in = reinterpret_cast<Bytef*>(m_in.get() + m_inStart);
    zlib.avail_in = static_cast<uInt>(std::min<std::size_t>(pending, UINT32_MAX));
    zlib.next_out = reinterpret_cast<Bytef*>(buffer);
    zlib.avail_out = static_cast<uInt>(std::min<std::size_t>(size, UINT32_MAX));
    const uInt outBefore = zlib.avail_out;
    const uInt inBefore = zlib.avail_in;
    const int result = inflate(&zlib, Z_NO_FLUSH);
    const std::size_t consumed = inBefore - zlib.avail_in;
    const std::size_t produced = outBefore - zlib.avail_out;
    m_inStart += consumed;
    m_streamIn += consumed;
    m_streamOut += produced;
    // Fonts and images hold zero bytes; they must not end the text of the pages after them.
    std::replace(buffer, buffer + produced, '\0', '\n');
    if (result == Z_STREAM_END) {
        EndStream(nullptr);
    } else if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_MEM_ERROR
        || result == Z_STREAM_ERROR) {
        if (m_streamOut == 0) {
            // A stream that fails at once is no Flate data (an image, say): no fault, and its
            // bytes pass as they are, from its start when that is still in the buffer.
            EndStream(nullptr);
            if (m_streamOffset >= m_dropped)
                m_inStart = static_cast<std::size_t>(m_streamOffset - m_dropped);
        } else {
            EndStream("corrupt Flate data, cut off");
        }
    } else if (PassesBombLimit(m_streamOut, m_streamIn)) {
        EndStream("cut off: inflated size passes 1000 times the compressed size plus 64 MB");
    } else if (produced == 0 && zlib.avail_in == 0) {
        if (m_sourceEnded)
            EndStream(m_streamOut == 0 ? nullptr : "the Flate stream ends early, cut off");
        else
            m_needInput = true;
    }
    return produced;
}

std::size_t PdfSource::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const std::size_t count = m_inflating ? Inflate(buffer, size) : PassRaw(buffer, size);
        if (count > 0)
            return count;
        if (m_needInput) {
            Fill();
        } else if (!m_inflating && m_sourceEnded && m_inStart == m_inEnd) {
            return 0;
        }
    }
}

} // namespace quillmere
