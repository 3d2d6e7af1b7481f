#include "StreamDecoder.h"

#include "ArchiveReader.h"
#include "CodePageSource.h"
#include "DecodeContext.h"
#include "DecodedSink.h"
#include "FormatSniffer.h"
#include "MimeSource.h"
#include "PdfSource.h"
#include "PrefetchSource.h"
#include "SniffedSource.h"

namespace quillmere {

namespace {

constexpr std::size_t kBlockSize = 65536;

} // namespace

StreamDecoder::StreamDecoder(
    DecodeContext& context, DecodedSink& sink, std::function<std::span<const char>()> wholeFile)
    : m_context(context)
    , m_sink(sink)
    , m_wholeFile(std::move(wholeFile))
{
}

void StreamDecoder::Decode(
    ByteSource& source, const std::string& member, int archiveDepth, bool scanRaw)
{
    SniffedSource sniffed(source, kSniffSize);
    switch (SniffFormat(sniffed.Head())) {
    case StreamFormat::Archive:
        if (archiveDepth == 0 && sniffed.Head().starts_with("7z") && m_wholeFile) {
            if (const std::span<const char> bytes = m_wholeFile(); !bytes.empty()) {
                ArchiveReader reader(bytes);
                DecodeArchive(reader, member, archiveDepth + 1);
                return;
            }
        }
        if (archiveDepth < kMaxArchiveDepth) {
            ArchiveReader reader(sniffed);
            DecodeArchive(reader, member, archiveDepth + 1);
            return;
        }
        break;
    case StreamFormat::Utf16LE: {
        CodePageSource text(sniffed, UnicodeForm::Utf16LE);
        Copy(text, member);
        return;
    }
    case StreamFormat::Utf16BE: {
        CodePageSource text(sniffed, UnicodeForm::Utf16BE);
        Copy(text, member);
        return;
    }
    case StreamFormat::Utf8WithBom: {
        CodePageSource text(sniffed, UnicodeForm::Utf8);
        Copy(text, member);
        return;
    }
    case StreamFormat::Mail: {
        MimeSource mail(sniffed, [&](ByteSource& part, const std::string& name) {
            m_sink.EndText();
            Decode(part, JoinMember(member, name), archiveDepth, false);
            m_sink.EndText();
        });
        Copy(mail, member);
        return;
    }
    case StreamFormat::Pdf: {
        PdfSource pdf(sniffed, m_context, member);
        Copy(pdf, member);
        return;
    }
    case StreamFormat::Raw:
        if (!scanRaw) {
            sniffed.RethrowFault(); // left unread, but a fault of its source is still one
            return;
        }
        break;
    }
    Copy(sniffed, member);
}

void StreamDecoder::DecodeArchive(
    ArchiveReader& reader, const std::string& member, int archiveDepth)
{
    try {
        reader.Open();
    } catch (const DecodeError& error) {
        m_context.Report(member, error.what());
        return;
    }
    std::string memberFault; // the last member's fault, which a reader in trouble repeats
    for (;;) {
        std::string name;
        ArchiveReader::Next next;
        try {
            next = reader.NextMember(name);
        } catch (const DecodeError& error) {
            reader.RethrowSourceFault(); // the enclosing member's fault: reported there
            if (error.what() == memberFault)
                return;
            m_context.Report(member, error.what());
            return; // a damaged header rarely leads to a good one
        }
        if (next == ArchiveReader::Next::End)
            return;
        memberFault.clear();
        if (next == ArchiveReader::Next::Skip)
            continue;
        const std::string inner = JoinMember(member, name);
        if (reader.MemberEncrypted()) {
            m_context.Report(inner, "encrypted, not decoded");
            continue;
        }
        try {
            DecodeMember(reader, inner, archiveDepth);
        } catch (const DecodeError& error) {
            reader.RethrowSourceFault();
            m_context.Report(inner, error.what());
            memberFault = error.what();
            if (reader.IsBareStream())
                return;
        } catch (const BombCut& cut) {
            reader.RethrowSourceFault();
            if (reader.IsBareStream()) {
                m_context.Report(inner, cut.what());
                return;
            }
            if (!reader.CanSkipCheaply()) {
                // Skipping the rest of the member would mean decompressing all of it.
                m_context.Report(
                    inner, std::string(cut.what()) + "; the rest of the archive is skipped");
                return;
            }
            m_context.Report(inner, cut.what());
        }
    }
}

void StreamDecoder::DecodeMember(ArchiveReader& reader, const std::string& member, int archiveDepth)
{
    ArchiveMemberSource data(reader);
    m_sink.EndText(); // each member starts on a line of its own
    try {
        if (archiveDepth == 1 && reader.MemberIsLarge()) {
            // Decompressing on the second core while this one decodes and scans: as fast as
            // `zcat | quillmere-harvest -`. Not for small members, where starting a thread would
            // cost more than it gains, nor inside nested archives, whose outer one has it.
            PrefetchSource ahead(data);
            Decode(ahead, member, archiveDepth);
        } else {
            Decode(data, member, archiveDepth);
        }
    } catch (...) {
        m_sink.EndText();
        throw;
    }
    m_sink.EndText();
}

void StreamDecoder::Copy(ByteSource& source, const std::string& member)
{
    // A block of its own: a mail's Read may decode an attachment, with a Copy of its own, inside.
    const std::unique_ptr<char[]> block(new char[kBlockSize]);
    for (;;) {
        std::size_t count = source.Read(block.get(), kBlockSize);
        if (count == 0)
            return;
        const std::uint64_t room
            = m_context.decodedLimit - std::min(m_context.decodedLimit, m_context.decodedTotal);
        const bool overLimit = count > room;
        if (overLimit)
            count = static_cast<std::size_t>(room);
        m_context.decodedTotal += count;
        m_sink.Write(block.get(), count);
        if (overLimit) {
            m_context.Report(member,
                "cut off: the decoded total passes the limit of "
                    + std::to_string(m_context.decodedLimit)
                    + " bytes (--decode-limit); the rest of the file is skipped");
            throw DecodeLimitReached("decode limit");
        }
    }
}

} // namespace quillmere
