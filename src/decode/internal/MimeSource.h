#pragma once

#include "ByteSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// Reads an RFC 5322 message or an mbox with its MIME parts decoded: the bodies whose transfer
// encoding is quoted-printable, or base64 with a text type (or none), come out as the text they
// encode (a quoted-printable soft
// line break joins the halves of an address it split), every other line as it is, headers
// included. A decoded body is followed by a line break so that it never runs into the boundary;
// zero bytes in it (binary attachments) become line breaks, so they never end the text of the
// messages after it. Binary base64 parts (attachments) are not decoded into the text: they go,
// decoded, to the attachment handler, which opens the archives and documents among them.
// Lines are looked at in pieces of at most kMaxPiece bytes, so a line without end needs no more.
//
// Cost: O(bytes); memory: one block plus the header field being read (capped).
class MimeSource : public ByteSource {
public:
    // Receives each binary base64 part (an attachment) as a source of its decoded bytes, named
    // "attachment N" and its file name, while Read is running; what it leaves unread is skipped.
    using AttachmentHandler = std::function<void(ByteSource& part, const std::string& name)>;

    explicit MimeSource(ByteSource& source, AttachmentHandler onAttachment = {});

    std::size_t Read(char* buffer, std::size_t size) override;

    static constexpr std::size_t kMaxPiece = 8192;

private:
    enum class Encoding { None, Base64, QuotedPrintable };

    // The next piece of a line (up to and with its line break, or kMaxPiece bytes); false at the
    // end of the source.
    bool NextPiece(std::string_view& piece, bool& startsLine);
    void Process(std::string_view piece, bool startsLine);
    void ProcessHeaderLine(std::string_view piece, bool startsLine);
    class AttachmentSource;
    bool IsBoundary(std::string_view line, bool& closing) const;
    // Whether a line ends the body it is in: a boundary, or in an mbox a separator line.
    bool EndsPart(std::string_view line) const;
    void ReadAttachment();
    void FinishField();
    void Decode(std::string_view piece);
    void DecodeBase64(std::string_view piece, std::string& out, bool zerosBreakLines);
    void DecodeQuotedPrintable(std::string_view piece);
    void FinishBody();

    ByteSource& m_source;
    AttachmentHandler m_onAttachment;
    bool m_attachmentPending = false;
    int m_attachments = 0;
    std::string m_partName; // the file name the part's headers give, if any
    std::unique_ptr<char[]> m_in;
    std::size_t m_inStart = 0;
    std::size_t m_inEnd = 0;
    bool m_sourceEnded = false;
    bool m_atLineStart = true;
    bool m_finished = false;
    bool m_firstPiece = true;
    bool m_mbox = false;

    std::string m_out;
    std::size_t m_outTaken = 0;

    bool m_inHeaders = true;
    std::string m_field; // the header field being read, continuation lines joined
    Encoding m_headerEncoding = Encoding::None;
    bool m_headerIsText = true; // no Content-Type, or a text or message type
    Encoding m_bodyEncoding = Encoding::None;
    std::vector<std::string> m_boundaries;

    std::uint32_t m_bits = 0; // base64: bits decoded but not yet a whole byte
    int m_bitCount = 0;
    enum class QpState { Text, Equals, EqualsCr, EqualsHex } m_qp = QpState::Text;
    char m_qpHex = 0;
};

} // namespace quillmere
