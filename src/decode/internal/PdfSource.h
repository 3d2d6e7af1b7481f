#pragma once

#include "ByteSource.h"

#include <cstdint>
#include <memory>
#include <string>

typedef struct z_stream_s z_stream;

namespace quillmere {

struct DecodeContext;

// Reads a PDF with its Flate-compressed streams inflated, so the addresses of compressed page
// text and link annotations can be found; everything outside the streams, and streams that are
// not Flate data (images and the like), pass as they are. Zero bytes in inflated streams become
// line breaks, so a font never ends the text of the pages after it. A corrupt or truncated stream,
// or one whose inflated size passes the bomb limit, is reported as the member "stream at byte N",
// cut off there, and the rest of the file read on.
//
// Cost: O(bytes + inflated bytes); memory: one block and the inflater's window.
class PdfSource : public ByteSource {
public:
    PdfSource(ByteSource& source, const DecodeContext& context, std::string member);
    ~PdfSource() override;
    PdfSource(const PdfSource&) = delete;
    PdfSource& operator=(const PdfSource&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override;

private:
    // Each returns the bytes put into `buffer`; 0 with m_needInput set when it needs more input.
    std::size_t PassRaw(char* buffer, std::size_t size);
    std::size_t Inflate(char* buffer, std::size_t size);
    void StartStream();
    void EndStream(const char* problem);
    void Fill();

    ByteSource& m_source;
    const DecodeContext& m_context;
    std::string m_member;
    std::unique_ptr<char[]> m_in;
    std::size_t m_inStart = 0;
    std::size_t m_inEnd = 0;
    std::uint64_t m_dropped = 0; // bytes of the file before m_in[0]
    bool m_sourceEnded = false;
    bool m_needInput = false;

    std::unique_ptr<z_stream> m_zlib;
    bool m_inflating = false;
    std::uint64_t m_streamOffset = 0;
    std::uint64_t m_streamIn = 0;
    std::uint64_t m_streamOut = 0;
};

} // namespace quillmere
