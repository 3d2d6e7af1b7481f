#include "MimeSource.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace quillmere {

namespace {

constexpr std::size_t kInSize = 65536;
// A header field longer than this is not one this reader cares about; only its start is kept.
constexpr std::size_t kMaxField = 2048;
// More nested multiparts than this are not real mail; the oldest boundaries are forgotten.
constexpr std::size_t kMaxBoundaries = 32;

std::string_view WithoutLineBreak(std::string_view piece)
{
    if (piece.ends_with('\n'))
        piece.remove_suffix(1);
    if (piece.ends_with('\r'))
        piece.remove_suffix(1);
    return piece;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The value of each base64 letter; -1 for every other byte. One look-up per byte: mailboxes are
// mostly base64.
const std::array<signed char, 256>& Base64Values()
{
    static const std::array<signed char, 256> values = [] {
        std::array<signed char, 256> table;
        table.fill(-1);
        const std::string_view letters
            = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (std::size_t i = 0; i < letters.size(); ++i)
            table[static_cast<unsigned char>(letters[i])] = static_cast<signed char>(i);
        return table;
    }();
    return values;
}

// A parameter (`name` with its "=") of a field's value, or empty.
std::string ParameterOf(std::string_view value, std::string_view name)
{
    const std::string lower = Lower(value);
    const std::size_t at = lower.find(name);
    if (at == std::string::npos)
        return {};
    std::string_view rest = value.substr(at + name.size());
    if (rest.starts_with('"')) {
        rest.remove_prefix(1);
        return std::string(rest.substr(0, rest.find('"')));
    }
    const std::size_t end = rest.find_first_of("; \t\r\n");
    return std::string(rest.substr(0, end));
}

} // namespace

MimeSource::MimeSource(ByteSource& source, AttachmentHandler onAttachment)
    : m_source(source)
    , m_onAttachment(std::move(onAttachment))
    , m_in(new char[kInSize])
{
}

bool MimeSource::NextPiece(std::string_view& piece, bool& startsLine)
{
    for (;;) {
        const std::string_view pending(m_in.get() + m_inStart, m_inEnd - m_inStart);
        const std::size_t lineBreak = pending.substr(0, kMaxPiece).find('\n');
        std::size_t length = 0;
        if (lineBreak != std::string_view::npos)
            length = lineBreak + 1;
        else if (pending.size() >= kMaxPiece || (m_sourceEnded && !pending.empty()))
            length = std::min(pending.size(), kMaxPiece);
        if (length > 0) {
            piece = pending.substr(0, length);
            startsLine = m_atLineStart;
            m_atLineStart = piece.ends_with('\n');
            m_inStart += length;
            return true;
        }
        if (m_sourceEnded)
            return false;
        std::memmove(m_in.get(), m_in.get() + m_inStart, pending.size());
        m_inEnd = pending.size();
        m_inStart = 0;
        const std::size_t count = m_source.Read(m_in.get() + m_inEnd, kInSize - m_inEnd);
        m_inEnd += count;
        m_sourceEnded = count == 0;
    }
}

std::size_t MimeSource::Read(char* buffer, std::size_t size)
{
    m_out.erase(0, m_outTaken);
    m_outTaken = 0;
    // Many lines at a time: handing them out one by one would cost more than decoding them.
    while (m_out.size() < size && !m_finished) {
        if (m_attachmentPending) {
            if (!m_out.empty())
                break; // the text before the attachment goes to the scan first
            ReadAttachment();
            continue;
        }
        std::string_view piece;
        bool startsLine = false;
        if (NextPiece(piece, startsLine)) {
            Process(piece, startsLine);
        } else {
            FinishBody();
            m_finished = true;
        }
    }
    const std::size_t count = std::min(size, m_out.size());
    std::memcpy(buffer, m_out.data(), count);
    m_outTaken = count;
    return count;
}

// The body of a binary part, base64-decoded as it is read, up to the boundary or mbox separator
// that ends it (which is left for the MimeSource to read).
class MimeSource::AttachmentSource : public ByteSource {
public:
    explicit AttachmentSource(MimeSource& mime)
        : m_mime(mime)
    {
    }

    // Passes over the rest of the body without decoding it.
    void SkipRest()
    {
        m_skipping = true;
        while (!m_ended) {
            char rest[256];
            Read(rest, sizeof rest);
        }
    }

    std::size_t Read(char* buffer, std::size_t size) override
    {
        while (m_taken == m_decoded.size() && !m_ended) {
            m_decoded.clear();
            m_taken = 0;
            std::string_view piece;
            bool startsLine = false;
            if (!m_mime.NextPiece(piece, startsLine)) {
                m_ended = true;
                break;
            }
            if (startsLine && m_mime.EndsPart(WithoutLineBreak(piece))) {
                m_mime.m_inStart -= piece.size(); // the MimeSource reads it next
                m_mime.m_atLineStart = true;
                m_ended = true;
                break;
            }
            if (!m_skipping)
                m_mime.DecodeBase64(piece, m_decoded, false);
        }
        const std::size_t count = std::min(size, m_decoded.size() - m_taken);
        std::memcpy(buffer, m_decoded.data() + m_taken, count);
        m_taken += count;
        return count;
    }

private:
    MimeSource& m_mime;
    std::string m_decoded;
    std::size_t m_taken = 0;
    bool m_ended = false;
    bool m_skipping = false;
};

void MimeSource::ReadAttachment()
{
    m_attachmentPending = false;
    ++m_attachments;
    std::string name = "attachment " + std::to_string(m_attachments);
    if (!m_partName.empty())
        name += " " + m_partName;
    m_bits = 0;
    m_bitCount = 0;
    AttachmentSource part(*this);
    m_onAttachment(part, name);
    // What the handler left unread (the rest of an image, say) is passed over.
    part.SkipRest();
    m_bits = 0;
    m_bitCount = 0;
}

bool MimeSource::EndsPart(std::string_view line) const
{
    bool closing = false;
    return IsBoundary(line, closing) || (m_mbox && line.starts_with("From "));
}

bool MimeSource::IsBoundary(std::string_view line, bool& closing) const
{
    if (!line.starts_with("--"))
        return false;
    line.remove_prefix(2);
    for (const std::string& boundary : m_boundaries) {
        if (!line.starts_with(boundary))
            continue;
        const std::string_view rest = Trimmed(line.substr(boundary.size()));
        if (rest.empty() || rest == "--") {
            closing = !rest.empty();
            return true;
        }
    }
    return false;
}

void MimeSource::Process(std::string_view piece, bool startsLine)
{
    if (m_firstPiece) {
        m_firstPiece = false;
        m_mbox = piece.starts_with("From ");
    }
    if (m_inHeaders) {
        ProcessHeaderLine(piece, startsLine);
        return;
    }
    if (startsLine) {
        const std::string_view line = WithoutLineBreak(piece);
        bool closing = false;
        if (IsBoundary(line, closing)) {
            FinishBody();
            m_out.append(piece);
            // After the closing boundary comes the epilogue, plain text up to the next boundary.
            m_inHeaders = !closing;
            m_headerEncoding = Encoding::None;
            m_headerIsText = true;
            m_partName.clear();
            return;
        }
        if (m_mbox && line.starts_with("From ")) {
            FinishBody();
            m_out.append(piece);
            m_boundaries.clear();
            m_inHeaders = true;
            m_headerEncoding = Encoding::None;
            m_headerIsText = true;
            m_partName.clear();
            return;
        }
    }
    Decode(piece);
}

void MimeSource::ProcessHeaderLine(std::string_view piece, bool startsLine)
{
    m_out.append(piece); // headers carry addresses of their own
    const std::string_view line = WithoutLineBreak(piece);
    if (startsLine && line.empty()) {
        FinishField();
        m_inHeaders = false;
        // Base64 bodies of images and other binary attachments would decode to noise that
        // passes for addresses here and there: only text is decoded inline, and the others go to
        // the attachment handler, which opens the archives and documents among them.
        const bool attachment = m_headerEncoding == Encoding::Base64 && !m_headerIsText;
        m_bodyEncoding = attachment ? Encoding::None : m_headerEncoding;
        m_attachmentPending = attachment && m_onAttachment;
        m_headerEncoding = Encoding::None;
        m_headerIsText = true;
        return;
    }
    const bool continuation = !startsLine || line.starts_with(' ') || line.starts_with('\t');
    if (!continuation) {
        FinishField();
        m_field.clear();
    }
    m_field.append(line.substr(0, kMaxField - std::min(kMaxField, m_field.size())));
}

void MimeSource::FinishField()
{
    const std::size_t colon = m_field.find(':');
    if (colon == std::string::npos)
        return;
    const std::string name = Lower(Trimmed(std::string_view(m_field).substr(0, colon)));
    const std::string_view value = Trimmed(std::string_view(m_field).substr(colon + 1));
    if (name == "content-transfer-encoding") {
        const std::string encoding = Lower(value);
        if (encoding == "base64")
            m_headerEncoding = Encoding::Base64;
        else if (encoding == "quoted-printable")
            m_headerEncoding = Encoding::QuotedPrintable;
    } else if (name == "content-disposition") {
        if (std::string file = ParameterOf(value, "filename="); !file.empty())
            m_partName = std::move(file);
    } else if (name == "content-type") {
        const std::string type = Lower(value);
        m_headerIsText = type.starts_with("text/") || type.starts_with("message/");
        if (std::string partName = ParameterOf(value, "name="); !partName.empty())
            m_partName = std::move(partName);
        std::string boundary = ParameterOf(value, "boundary=");
        if (!boundary.empty()) {
            if (m_boundaries.size() == kMaxBoundaries)
                m_boundaries.erase(m_boundaries.begin());
            m_boundaries.push_back(std::move(boundary));
        }
    }
    m_field.clear();
}

void MimeSource::Decode(std::string_view piece)
{
    switch (m_bodyEncoding) {
    case Encoding::None:
        m_out.append(piece);
        break;
    case Encoding::Base64:
        DecodeBase64(piece, m_out, true);
        break;
    case Encoding::QuotedPrintable:
        DecodeQuotedPrintable(piece);
        break;
    }
}

void MimeSource::DecodeBase64(std::string_view piece, std::string& out, bool zerosBreakLines)
{
    const std::array<signed char, 256>& values = Base64Values();
    for (const char c : piece) {
        if (c == '=') {
            // Padding: the group ends here, and its leftover bits are no byte.
            m_bits = 0;
            m_bitCount = 0;
            continue;
        }
        const int value = values[static_cast<unsigned char>(c)];
        if (value < 0)
            continue; // line breaks and anything else outside the alphabet
        m_bits = (m_bits << 6) | static_cast<std::uint32_t>(value);
        m_bitCount += 6;
        if (m_bitCount >= 8) {
            m_bitCount -= 8;
            const char byte = static_cast<char>((m_bits >> m_bitCount) & 0xFF);
            // Zero bytes of a decoded text must not end the text of the whole mailbox.
            out.push_back(byte == '\0' && zerosBreakLines ? '\n' : byte);
            m_bits &= (1u << m_bitCount) - 1;
        }
    }
}

void MimeSource::DecodeQuotedPrintable(std::string_view piece)
{
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        switch (m_qp) {
        case QpState::Text:
            if (c == '=')
                m_qp = QpState::Equals;
            else
                m_out.push_back(c);
            break;
        case QpState::Equals:
            if (c == '\r') {
                m_qp = QpState::EqualsCr;
            } else if (c == '\n') {
                m_qp = QpState::Text; // a soft line break: the line goes on
            } else if (HexValue(c) >= 0) {
                m_qpHex = c;
                m_qp = QpState::EqualsHex;
            } else {
                m_out.push_back('=');
                m_qp = QpState::Text;
                --i; // looked at again as text
            }
            break;
        case QpState::EqualsCr:
            m_qp = QpState::Text;
            if (c != '\n')
                --i;
            break;
        case QpState::EqualsHex:
            m_qp = QpState::Text;
            if (HexValue(c) >= 0) {
                m_out.push_back(static_cast<char>(HexValue(m_qpHex) << 4 | HexValue(c)));
            } else {
                m_out.push_back('=');
                m_out.push_back(m_qpHex);
                --i;
            }
            break;
        }
    }
}

void MimeSource::FinishBody()
{
    if (m_inHeaders) {
        FinishField();
        return;
    }
    if (m_bodyEncoding == Encoding::None)
        return;
    if (m_qp == QpState::Equals || m_qp == QpState::EqualsHex)
        m_out.push_back('=');
    if (m_qp == QpState::EqualsHex)
        m_out.push_back(m_qpHex);
    m_qp = QpState::Text;
    m_bits = 0;
    m_bitCount = 0;
    m_out.push_back('\n');
}

} // namespace quillmere
