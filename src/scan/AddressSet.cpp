/*
 * Keeps addresses in insertion order, with their texts packed into one buffer and a record per
 * entry, and indexes them with an open-addressing table that is probed linearly. FindSlot walks
 * from hash & mask until it meets an empty slot or a slot whose stored hash matches and whose
 * entry is SameAddress; Contains and Insert both start from there. Insert appends the text and the
 * record, then fills the slot. It doubles the table once the entries exceed half the slots, so
 * every probe ends.
 */
#include "AddressSet.h"

#include "SameAddress.h"

#include <limits>
#include <stdexcept>

namespace quillmere {

namespace {
// Must be a power of two: FindSlot and Grow wrap slot numbers with size - 1 as a mask, and
// doubling keeps it one.
constexpr std::size_t kInitialSlots = 64;

std::uint32_t ShortHash(std::string_view address)
{
    // Narrowed to 32 bits so that it fits the high half of a slot.
    return static_cast<std::uint32_t>(FoldedAddressHash(address));
}
} // namespace

AddressSet::AddressSet()
    : m_slots(kInitialSlots, 0)
{
}

std::size_t AddressSet::FindSlot(std::string_view address, std::uint32_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t stored = m_slots[slot];
        // Load stays at most one half, so an empty slot always exists and the loop cannot run
        // forever.
        if (stored == 0)
            return slot;
        if (static_cast<std::uint32_t>(stored >> 32) == hash
            && SameAddress(At(static_cast<std::uint32_t>(stored) - 1), address))
            return slot;
    }
}

bool AddressSet::Contains(std::string_view address) const
{
    return m_slots[FindSlot(address, ShortHash(address))] != 0;
}

bool AddressSet::Insert(std::string_view address)
{
    const std::uint32_t hash = ShortHash(address);
    const std::size_t slot = FindSlot(address, hash);
    if (m_slots[slot] != 0)
        return false;
    if (m_entries.size() >= std::numeric_limits<std::uint32_t>::max() / 2
        || address.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Too many addresses");
    m_entries.push_back({ m_texts.size(), static_cast<std::uint32_t>(address.size()), hash });
    m_texts.append(address.data(), address.size());
    // For example, the first entry with hash 7 stores (7 << 32) | 1, never 0.
    m_slots[slot] = Slot(hash, static_cast<std::uint32_t>(m_entries.size() - 1));
    if (m_entries.size() * 2 > m_slots.size())
        Grow();
    return true;
}

void AddressSet::Grow()
{
    std::vector<std::uint64_t> slots(m_slots.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::uint32_t index = 0; index < m_entries.size(); ++index) {
        const std::uint32_t hash = m_entries[index].hash;
        std::size_t slot = hash & mask;
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = Slot(hash, index);
    }
    // The old table is dropped here; the entries and texts stay where they are.
    m_slots.swap(slots);
}

std::string_view AddressSet::At(std::size_t index) const
{
    const Entry& entry = m_entries[index];
    return std::string_view(m_texts.data() + entry.offset, entry.length);
}

} // namespace quillmere
