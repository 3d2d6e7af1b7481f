#include "MappingGuard.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <sys/mman.h>
#include <unistd.h>

namespace quillmere {

namespace {

// One slot per mapping alive at once: each scanning thread holds one, so this leaves ample room.
constexpr std::size_t kSlots = 256;

// A slot's `begin` is 0 when free and kClaimed while its owner fills it in or lets it go; the
// handler only trusts a slot whose `begin` holds an address.
constexpr std::uintptr_t kClaimed = 1;

struct Slot {
    std::atomic<std::uintptr_t> begin { 0 };
    std::atomic<std::uintptr_t> end { 0 };
    std::atomic<std::uint32_t> faults { 0 };
};

// The handler may only use lock-free atomics.
static_assert(std::atomic<std::uintptr_t>::is_always_lock_free);
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

std::array<Slot, kSlots> g_slots;
// Read by the handler, where sysconf is not allowed.
std::uintptr_t g_pageSize = 4096;

void DieOfSigbus()
{
    struct sigaction defaults { };
    defaults.sa_handler = SIG_DFL;
    sigemptyset(&defaults.sa_mask);
    ::sigaction(SIGBUS, &defaults, nullptr);
    // Delivered with the default action once the handler returns (SIGBUS is blocked in it); a
    // fault from the processor is also raised again by the instruction that caused it.
    ::raise(SIGBUS);
}

void OnSigbus(int, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    // Only a fault on a memory access (not a signal another process sent) names an address.
    if (info->si_code == BUS_ADRERR) {
        const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
        for (Slot& slot : g_slots) {
            const std::uintptr_t begin = slot.begin.load(std::memory_order_acquire);
            if (begin <= kClaimed || address < begin)
                continue;
            const std::uintptr_t end = slot.end.load(std::memory_order_acquire);
            // A slot given back and taken again meanwhile could pair an old start with a new end.
            if (address >= end || slot.begin.load(std::memory_order_acquire) != begin)
                continue;
            void* page = reinterpret_cast<void*>(address & ~(g_pageSize - 1));
            if (::mmap(page, g_pageSize, PROT_READ | PROT_WRITE,
                    MAP_FIXED | MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)
                == MAP_FAILED)
                break;
            slot.faults.fetch_add(1, std::memory_order_relaxed);
            errno = savedErrno;
            return;
        }
    }
    DieOfSigbus();
    errno = savedErrno;
}

void InstallHandler()
{
    g_pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action { };
    action.sa_sigaction = OnSigbus;
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

} // namespace

int RegisterMapping(void* begin, std::size_t length)
{
    static std::once_flag installed;
    std::call_once(installed, InstallHandler);
    for (std::size_t index = 0; index < kSlots; ++index) {
        Slot& slot = g_slots[index];
        std::uintptr_t expected = 0;
        if (!slot.begin.compare_exchange_strong(expected, kClaimed, std::memory_order_acq_rel))
            continue;
        const auto address = reinterpret_cast<std::uintptr_t>(begin);
        slot.faults.store(0, std::memory_order_relaxed);
        slot.end.store(address + length, std::memory_order_release);
        slot.begin.store(address, std::memory_order_release);
        return static_cast<int>(index);
    }
    return -1;
}

void ReleaseMapping(int slot)
{
    if (slot >= 0)
        g_slots[static_cast<std::size_t>(slot)].begin.store(0, std::memory_order_release);
}

std::uint32_t MappingFaults(int slot)
{
    return slot >= 0
        ? g_slots[static_cast<std::size_t>(slot)].faults.load(std::memory_order_relaxed)
        : 0;
}

} // namespace quillmere
