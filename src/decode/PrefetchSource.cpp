/*
 * A helper thread reads the wrapped source ahead into a ring of kSlots slots, while the caller's
 * Read takes bytes out of them. m_filled counts the slots the helper has filled and m_taken those
 * that Read has emptied, both under m_mutex, and m_changed wakes either side. The helper waits
 * while all slots are full. A slot holding zero bytes marks the end and carries the source's
 * exception if one was raised.
 */
#include "PrefetchSource.h"

#include <algorithm>
#include <cstring>

namespace quillmere {

PrefetchSource::PrefetchSource(ByteSource& source)
    : m_source(source)
    , m_helper([this] { Fetch(); })
{
}

PrefetchSource::~PrefetchSource()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    // This wakes a helper that is waiting for room, so it sees m_stopping and returns before the
    // join.
    m_changed.notify_all();
    m_helper.join();
}

void PrefetchSource::Fetch()
{
    std::exception_ptr pendingError; // raised after the bytes read before it are handed out
    bool ended = false;
    while (!ended) {
        std::size_t index;
        {
            std::unique_lock lock(m_mutex);
            // The helper waits here while m_filled is m_taken + kSlots, because every slot then
            // still holds unread bytes.
            m_changed.wait(lock, [this] { return m_stopping || m_filled - m_taken < kSlots; });
            if (m_stopping)
                return;
            index = m_filled % kSlots;
        }
        Slot& slot = m_slots[index];
        slot.count = 0;
        slot.error = pendingError;
        try {
            while (!slot.error && slot.count < kSlotSize) {
                const std::size_t count
                    = m_source.Read(slot.bytes.get() + slot.count, kSlotSize - slot.count);
                if (count == 0)
                    break;
                slot.count += count;
            }
        } catch (...) {
            pendingError = std::current_exception();
        }
        // A fault after some bytes were read leaves this slot with those bytes and no error. The
        // next pass starts with pendingError set, reads nothing, and so hands the fault out in an
        // empty last slot.
        slot.error = slot.count == 0 ? pendingError : nullptr;
        ended = slot.count == 0;
        {
            const std::lock_guard lock(m_mutex);
            ++m_filled;
        }
        m_changed.notify_all();
    }
}

std::size_t PrefetchSource::Read(char* buffer, std::size_t size)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_filled > m_taken; });
    }
    Slot& slot = m_slots[m_taken % kSlots];
    if (slot.count == 0) {
        // The last slot stays: every later read ends (or fails) here again.
        if (slot.error)
            std::rethrow_exception(slot.error);
        return 0;
    }
    const std::size_t count = std::min(size, slot.count - m_offset);
    std::memcpy(buffer, slot.bytes.get() + m_offset, count);
    m_offset += count;
    // A slot is given back only once it has been emptied, and only then may the helper refill it.
    if (m_offset == slot.count) {
        m_offset = 0;
        {
            const std::lock_guard lock(m_mutex);
            ++m_taken;
        }
        m_changed.notify_all();
    }
    return count;
}

} // namespace quillmere
