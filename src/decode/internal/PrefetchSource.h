#pragma once

#include "ByteSource.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace quillmere {

// Reads a source on a helper thread a few slots ahead of the caller, so that decompressing a
// large member (on the second core) and decoding and scanning what came before overlap, as they
// do in `zcat | quillmere-harvest -`. Read hands out the bytes in order and raises the source's
// fault where the caller reaches it. The source must not be touched by anyone else while this
// object lives; its destructor stops the helper and waits for it.
//
// Memory: kSlots slots of kSlotSize bytes.
class PrefetchSource : public ByteSource {
public:
    static constexpr std::size_t kSlots = 4;
    static constexpr std::size_t kSlotSize = std::size_t { 256 } << 10;

    explicit PrefetchSource(ByteSource& source);
    PrefetchSource(const PrefetchSource&) = delete;
    PrefetchSource& operator=(const PrefetchSource&) = delete;
    ~PrefetchSource() override;

    std::size_t Read(char* buffer, std::size_t size) override;

private:
    struct Slot {
        std::unique_ptr<char[]> bytes { new char[kSlotSize] };
        std::size_t count = 0; // 0: the end of the source, or the fault in `error`
        std::exception_ptr error;
    };

    void Fetch();

    ByteSource& m_source;
    std::array<Slot, kSlots> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_filled = 0; // slots filled in all, by the helper
    std::size_t m_taken = 0; // slots emptied in all, by the caller
    std::size_t m_offset = 0; // bytes of the current slot already handed out
    bool m_stopping = false;
    std::thread m_helper;
};

} // namespace quillmere
