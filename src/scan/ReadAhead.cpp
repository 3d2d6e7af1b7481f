/*
 * Reads a file ahead on a helper thread into a ring of kSlots buffers, so Read copies from memory
 * while later slots fill. A slot passes between the threads by its ready flag under m_mutex, and
 * m_changed wakes the side that waits. The end of the file or an error arrives as a slot with
 * count 0, after which the helper stops.
 */
#include "ReadAhead.h"

#include "InputFile.h"

#include <algorithm>
#include <cstring>

namespace quillmere {

ReadAhead::ReadAhead(InputFile& file)
    : m_file(file)
{
    for (Slot& slot : m_slots)
        slot.bytes = std::make_unique_for_overwrite<char[]>(kSlotSize);
    // Started last, since the helper writes into the buffers at once.
    m_helper = std::thread([this] { FillSlots(); });
}

ReadAhead::~ReadAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    // m_stop wakes a helper waiting for a free slot, and the join keeps it from outliving the
    // slots.
    m_helper.join();
}

std::size_t ReadAhead::ReadFull(char* buffer, std::size_t size)
{
    std::size_t filled = 0;
    // One Read may return fewer bytes, so a slot is short only at the end of the file.
    while (filled < size) {
        const std::size_t count = m_file.Read(buffer + filled, size - filled);
        if (count == 0)
            break;
        filled += count;
    }
    return filled;
}

void ReadAhead::FillSlots()
{
    for (std::size_t index = 0;; index = (index + 1) % kSlots) {
        Slot& slot = m_slots[index];
        {
            std::unique_lock lock(m_mutex);
            // Waits until Read has drained this slot, or the destructor asks to stop.
            m_changed.wait(lock, [&] { return m_stop || !slot.ready; });
            if (m_stop)
                return;
        }
        // The slot is the helper's until it is marked ready.
        std::size_t count = 0;
        std::exception_ptr error;
        try {
            count = ReadFull(slot.bytes.get(), kSlotSize);
        } catch (...) {
            // Kept in the slot and rethrown on the reader's thread.
            error = std::current_exception();
        }
        {
            const std::lock_guard lock(m_mutex);
            slot.count = count;
            slot.error = error;
            slot.ready = true;
        }
        m_changed.notify_all();
        if (count == 0)
            return; // the end of the file, or an error: nothing follows
    }
}

std::size_t ReadAhead::Read(char* buffer, std::size_t size)
{
    Slot& slot = m_slots[m_readSlot];
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return slot.ready; });
    }
    if (slot.count == 0) {
        if (slot.error)
            std::rethrow_exception(slot.error);
        return 0; // the end stays in its slot for every later call
    }
    // With 60 of a 100-byte slot taken, a 50-byte request gets 40, and the next call moves on to
    // the next slot.
    const std::size_t count = std::min(size, slot.count - m_readOffset);
    std::memcpy(buffer, slot.bytes.get() + m_readOffset, count);
    m_readOffset += count;
    if (m_readOffset == slot.count) {
        {
            const std::lock_guard lock(m_mutex);
            slot.ready = false;
        }
        m_changed.notify_all();
        m_readSlot = (m_readSlot + 1) % kSlots;
        m_readOffset = 0;
    }
    return count;
}

} // namespace quillmere
