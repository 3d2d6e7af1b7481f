#include "ArchiveReader.h"

#include "DecodeContext.h"

#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <cerrno>
#include <cstring>
#include <utility>

namespace quillmere {

namespace {

constexpr std::size_t kBlockSize = 65536;

bool IsAscii(const char* text)
{
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) >= 0x80)
            return false;
    return true;
}

// The member's name in UTF-8. An ASCII name is the same in every form libarchive keeps; asking it
// for the UTF-8 form of a name stored in another one opens a fresh character set converter every
// time, which costs more than inflating a small member.
const char* MemberPath(struct archive_entry* entry)
{
    if (const char* stored = archive_entry_pathname(entry); stored && IsAscii(stored))
        return stored;
    const char* path = archive_entry_pathname_utf8(entry);
    return path ? path : archive_entry_pathname(entry);
}

} // namespace

ArchiveReader::ArchiveReader(ByteSource& source)
    : ArchiveReader(std::span<const char>())
{
    m_source = &source;
    m_sourceBlock.reset(new char[kBlockSize]);
}

ArchiveReader::ArchiveReader(std::span<const char> bytes)
    : m_bytes(bytes)
    , m_archive(archive_read_new())
{
    if (!m_archive)
        throw std::bad_alloc();
    archive_read_support_filter_all(m_archive);
    // Only the archive formats meant: with all of them, libarchive takes some decompressed plain
    // texts for archives (a line of text is a valid mtree file to it).
    archive_read_support_format_zip(m_archive);
    archive_read_support_format_tar(m_archive);
    archive_read_support_format_7zip(m_archive);
    archive_read_support_format_empty(m_archive);
    // A bare compressed stream: its decompressed bytes as a single member. It bids lowest, so
    // an archive inside the compression still wins.
    archive_read_support_format_raw(m_archive);
}

ArchiveReader::~ArchiveReader()
{
    archive_read_free(m_archive);
}

std::int64_t ArchiveReader::PullBlock(const void** buffer)
{
    *buffer = m_sourceBlock.get();
    try {
        return static_cast<std::int64_t>(m_source->Read(m_sourceBlock.get(), kBlockSize));
    } catch (...) {
        // Exceptions must not pass through libarchive's C code: kept, and raised again by the
        // caller when libarchive gives up.
        m_sourceFault = std::current_exception();
        archive_set_error(m_archive, EIO, "the enclosing data cannot be read");
        return -1;
    }
}

struct ArchiveCallbacks {
    static la_ssize_t Read(struct archive*, void* self, const void** buffer)
    {
        return static_cast<la_ssize_t>(static_cast<ArchiveReader*>(self)->PullBlock(buffer));
    }
};

void ArchiveReader::RethrowSourceFault() const
{
    if (m_sourceFault)
        std::rethrow_exception(m_sourceFault);
}

void ArchiveReader::Fail() const
{
    RethrowSourceFault();
    const char* reason = archive_error_string(m_archive);
    throw DecodeError(reason ? reason : "damaged archive");
}

void ArchiveReader::Open()
{
    const int result = m_source
        ? archive_read_open(m_archive, this, nullptr, &ArchiveCallbacks::Read, nullptr)
        : archive_read_open_memory(m_archive, m_bytes.data(), m_bytes.size());
    if (result != ARCHIVE_OK)
        Fail();
}

ArchiveReader::Next ArchiveReader::NextMember(std::string& name)
{
    const int result = archive_read_next_header(m_archive, &m_entry);
    if (result == ARCHIVE_EOF)
        return Next::End;
    // A warning (a name in an unknown character set, say) leaves the member readable.
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
        Fail(); // after FAILED the archive could go on, but a damaged header rarely leads anywhere
    const char* path = MemberPath(m_entry);
    name = IsBareStream() ? std::string() : std::string(path ? path : "?");
    m_rawAtMemberStart = archive_filter_bytes(m_archive, -1);
    m_memberDecoded = 0;
    m_blockLeft = 0;
    m_warning.clear();
    return archive_entry_filetype(m_entry) == AE_IFREG || IsBareStream() ? Next::Member
                                                                         : Next::Skip;
}

bool ArchiveReader::MemberEncrypted() const
{
    return archive_entry_is_data_encrypted(m_entry) > 0;
}

bool ArchiveReader::CanSkipCheaply() const
{
    const int format = archive_format(m_archive) & ARCHIVE_FORMAT_BASE_MASK;
    const bool perMember = format == ARCHIVE_FORMAT_ZIP || format == ARCHIVE_FORMAT_TAR;
    return perMember && archive_filter_code(m_archive, 0) == ARCHIVE_FILTER_NONE
        && archive_entry_size_is_set(m_entry);
}

bool ArchiveReader::MemberIsLarge() const
{
    constexpr std::int64_t kLarge = std::int64_t { 4 } << 20;
    return !archive_entry_size_is_set(m_entry) || archive_entry_size(m_entry) >= kLarge;
}

bool ArchiveReader::IsBareStream() const
{
    return (archive_format(m_archive) & ARCHIVE_FORMAT_BASE_MASK) == ARCHIVE_FORMAT_RAW;
}

std::size_t ArchiveReader::ReadMember(char* buffer, std::size_t size)
{
    // Block by block rather than archive_read_data, which drops the bytes it has already
    // copied in a call when a fault comes later in the same call: what was decoded before a
    // fault must be kept.
    while (m_blockLeft == 0) {
        if (!m_warning.empty())
            throw DecodeError(std::exchange(m_warning, {}));
        const void* block = nullptr;
        std::size_t length = 0;
        la_int64_t offset = 0; // a sparse member's holes hold no address: offsets are ignored
        const int result = archive_read_data_block(m_archive, &block, &length, &offset);
        if (result == ARCHIVE_EOF)
            return 0;
        if (result != ARCHIVE_OK && result != ARCHIVE_WARN)
            Fail();
        if (result == ARCHIVE_WARN) {
            // A wrong checksum, say: the block's bytes are kept, the fault is raised after them.
            const char* reason = archive_error_string(m_archive);
            m_warning = reason ? reason : "damaged member";
        }
        m_block = static_cast<const char*>(block);
        m_blockLeft = length;
        m_memberDecoded += length;
        // The compressed bytes are those libarchive pulled from the source since the member
        // began (it reads ahead a block, which only makes the limit a little more lenient).
        const std::int64_t raw = archive_filter_bytes(m_archive, -1) - m_rawAtMemberStart;
        if (PassesBombLimit(m_memberDecoded, static_cast<std::uint64_t>(raw > 0 ? raw : 0)))
            throw BombCut();
    }
    const std::size_t count = std::min(size, m_blockLeft);
    std::memcpy(buffer, m_block, count);
    m_block += count;
    m_blockLeft -= count;
    return count;
}

} // namespace quillmere
