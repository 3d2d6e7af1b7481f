#pragma once

#include <cstddef>
#include <string_view>

namespace quillmere {

// What the first bytes of a stream say it holds, and so which decoding step it goes through.
enum class StreamFormat {
    Archive, // zip, tar, gzip, bzip2, xz, zstd, 7z: libarchive opens it
    Utf16LE, // with or without a byte-order mark
    Utf16BE,
    Utf8WithBom,
    Mail, // an RFC 5322 message or an mbox
    Pdf,
    Raw, // scanned as it is
};

// How many leading bytes SniffFormat wants to see (fewer only when the stream is shorter).
inline constexpr std::size_t kSniffSize = 4096;

// Decides by magic numbers, byte-order marks, the share of zero bytes at odd or even positions,
// and the look of the first lines. Cost: O(head size).
StreamFormat SniffFormat(std::string_view head);

} // namespace quillmere
