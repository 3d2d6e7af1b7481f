#pragma once

#include "ByteSource.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>

struct archive;
struct archive_entry;

namespace quillmere {

// One libarchive reader over a source: an archive (zip, tar, 7z ...), possibly inside compression
// filters (gzip, bzip2, xz, zstd), or a bare compressed stream, which then has a single member.
// libarchive pulls the source's bytes through a callback; a fault of the source (an outer
// member's corrupt data, a read error of the file) is kept and raised again where the reader
// reports failure, so that it is blamed on the member it belongs to, not on this archive.
class ArchiveReader {
    friend struct ArchiveCallbacks;

public:
    explicit ArchiveReader(ByteSource& source);
    // Over bytes all in memory, which libarchive may seek in: 7z keeps its index at the end.
    explicit ArchiveReader(std::span<const char> bytes);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // What NextMember found.
    enum class Next { Member, Skip, End };

    // Opens the archive. Raises DecodeError when libarchive knows no format for it.
    void Open();
    // Moves to the next member. Member: a regular file to read, named in `name` (empty for a
    // bare stream); Skip: an entry with no data to scan (a folder, a link); End: no more members.
    // Raises DecodeError for a damaged header, after which nothing more is read.
    Next NextMember(std::string& name);
    // Whether the current member's data is encrypted (it cannot be read then).
    bool MemberEncrypted() const;
    // Whether a member can be left unread cheaply: each member compressed on its own with a
    // known size, so skipping its rest needs no decompression.
    bool CanSkipCheaply() const;
    // Whether the current member is large (or of unknown size): worth decompressing ahead.
    bool MemberIsLarge() const;
    // Whether the archive is a single compressed stream without members of its own.
    bool IsBareStream() const;

    // Reads the current member's data; 0 at its end. Raises DecodeError (the reason for the
    // fault), or BombCut when its decoded size passes the bomb limit.
    std::size_t ReadMember(char* buffer, std::size_t size);

    // Raises the fault of the source, if one happened.
    void RethrowSourceFault() const;

private:
    // libarchive's read callback: the next block of the source, or -1 after keeping its fault.
    std::int64_t PullBlock(const void** buffer);
    [[noreturn]] void Fail() const;

    ByteSource* m_source = nullptr;
    std::span<const char> m_bytes;
    struct archive* m_archive;
    struct archive_entry* m_entry = nullptr;
    std::unique_ptr<char[]> m_sourceBlock;
    std::exception_ptr m_sourceFault;
    std::int64_t m_rawAtMemberStart = 0;
    const char* m_block = nullptr; // the rest of the member's current block
    std::size_t m_blockLeft = 0;
    std::string m_warning; // a fault to raise once the current block is handed out
    std::uint64_t m_memberDecoded = 0;
};

// A member's decoded size passed the bomb limit; the member is cut off there.
class BombCut : public std::exception {
public:
    const char* what() const noexcept override
    {
        return "cut off: decoded size passes 1000 times the compressed size plus 64 MB";
    }
};

// The current member of an ArchiveReader as a source of its own.
class ArchiveMemberSource : public ByteSource {
public:
    explicit ArchiveMemberSource(ArchiveReader& reader)
        : m_reader(reader)
    {
    }
    std::size_t Read(char* buffer, std::size_t size) override
    {
        return m_reader.ReadMember(buffer, size);
    }

private:
    ArchiveReader& m_reader;
};

} // namespace quillmere
