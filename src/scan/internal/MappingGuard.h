#pragma once

#include <cstddef>
#include <cstdint>

namespace quillmere {

// Keeps a file truncated by another program while it is mapped from ending the process. Touching
// a mapped page past a file's new end raises SIGBUS; for a registered mapping the handler puts a
// zero page of our own in its place and counts the fault, so the reader goes on over zeros and
// the owner learns afterwards that what it read was cut short. A SIGBUS anywhere else keeps its
// default action. The handler is installed by the first registration, so a program that never
// maps a file keeps its signal handling as it was.

// Registers [begin, begin + length); returns its slot, or -1 when every slot is taken (the
// caller then must not keep the mapping). Safe from any thread.
int RegisterMapping(void* begin, std::size_t length);
// Forgets the slot's mapping; call before the area is unmapped or reused.
void ReleaseMapping(int slot);
// The number of pages of the slot's mapping that faults have replaced by zeros.
std::uint32_t MappingFaults(int slot);

} // namespace quillmere
