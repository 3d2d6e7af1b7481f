#pragma once

#include "GrowingArray.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillmere {

// The address lists of the harvesting commands (known addresses, found matches, existing rows):
// 8-bit addresses in insertion order with a membership test under the same-address rule (letter
// case ignored). A linear search per match makes harvesting quadratic; this index gives the same
// answers in O(1) on average. The texts are packed into one buffer and each entry costs a small
// record plus two table slots, so a million addresses take a few tens of megabytes.
//
// Cost: Contains and Insert O(length) on average (Insert amortised); At O(1).
class AddressSet {
public:
    AddressSet();

    // True when an entry is the same address as `address`.
    bool Contains(std::string_view address) const;

    // Adds `address` unless an entry is the same address; true when it was added.
    bool Insert(std::string_view address);

    std::size_t Size() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }

    // The i-th entry in insertion order, spelt as it was added.
    std::string_view At(std::size_t index) const;

private:
    struct Entry {
        std::uint64_t offset;
        std::uint32_t length;
        std::uint32_t hash;
    };

    static std::uint64_t Slot(std::uint32_t hash, std::uint32_t index)
    {
        return (std::uint64_t { hash } << 32) | (std::uint64_t { index } + 1);
    }

    // The slot holding an entry that is the same address, or the empty slot where it would go.
    std::size_t FindSlot(std::string_view address, std::uint32_t hash) const;
    void Grow();

    GrowingArray<char> m_texts;
    GrowingArray<Entry> m_entries;
    // Per slot: the entry's hash in the high half, so most probes need not look at the entry, and
    // entry index + 1 in the low half; 0 marks an empty slot.
    std::vector<std::uint64_t> m_slots;
};

} // namespace quillmere
