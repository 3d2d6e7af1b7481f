#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace quillmere {

class InputFile;

// Reads a regular file on a helper thread, a few slots ahead of the caller. Copying a file out of
// the page cache is most of the time a harvest of plain text takes; with this it happens on the
// second core while the first searches what was read before. Read hands out the bytes in order, as
// InputFile::Read does, and raises a read error where the caller reaches it. Only for regular
// files: a read from a pipe may block without end, and the helper is waited for when the reader
// goes.
//
// Memory: kSlots slots of kSlotSize bytes.
class ReadAhead {
public:
    static constexpr std::size_t kSlots = 4;
    static constexpr std::size_t kSlotSize = std::size_t { 256 } << 10;

    explicit ReadAhead(InputFile& file);
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    ~ReadAhead(); // stops the helper and waits for it

    // Copies up to `size` of the next bytes into `buffer`; 0 at the end of the file.
    std::size_t Read(char* buffer, std::size_t size);

private:
    struct Slot {
        std::unique_ptr<char[]> bytes;
        std::size_t count = 0; // 0: the end of the file, or the read error in `error`
        std::exception_ptr error;
        bool ready = false; // filled by the helper and not yet handed out whole
    };

    void FillSlots(); // the helper thread
    std::size_t ReadFull(char* buffer, std::size_t size);

    InputFile& m_file;
    std::array<Slot, kSlots> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stop = false;
    std::size_t m_readSlot = 0; // the caller's place: slot and offset in it
    std::size_t m_readOffset = 0;
    std::thread m_helper; // last, so that it starts when everything else is ready
};

} // namespace quillmere
