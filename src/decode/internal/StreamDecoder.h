#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace quillmere {

class ArchiveReader;
class ByteSource;
class DecodedSink;
struct DecodeContext;

// Chooses the decoding step for a stream by its first bytes and runs it, into the sink: archives
// member by member in archive order (archives inside them too, up to kMaxArchiveDepth deep),
// Unicode text as the code page, mail with its parts decoded, PDFs with their streams inflated,
// anything else as it is. Faults of one member are reported through the context, naming it, and
// the next member is read; what was decoded before a fault stays scanned.
class StreamDecoder {
public:
    // `wholeFile` gives the file's bytes all in memory when it can (empty otherwise), for the
    // archives that need to seek: 7z keeps its index at the end.
    StreamDecoder(DecodeContext& context, DecodedSink& sink,
        std::function<std::span<const char>()> wholeFile = {});

    // Decodes `source`, the member `member` of the file (empty: the file itself) inside
    // `archiveDepth` archives. Raises DecodeLimitReached (already reported) when the file's
    // decoded total passes the limit, and lets the faults of the source itself through.
    // `scanRaw` false leaves bytes of no known format unscanned (images attached to mail).
    void Decode(
        ByteSource& source, const std::string& member, int archiveDepth, bool scanRaw = true);

private:
    void DecodeArchive(ArchiveReader& reader, const std::string& member, int archiveDepth);
    void DecodeMember(ArchiveReader& reader, const std::string& member, int archiveDepth);
    void Copy(ByteSource& source, const std::string& member);

    DecodeContext& m_context;
    DecodedSink& m_sink;
    std::function<std::span<const char>()> m_wholeFile;
};

} // namespace quillmere
