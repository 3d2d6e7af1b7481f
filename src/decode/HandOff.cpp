/*
 * Carries decoded bytes from the decoding thread to the scanning one in batches. The producer
 * fills one batch through Write, EndText and Report, whose marks hold byte positions, and Ship
 * queues it. Take pops batches until Close has come and the queue is empty, and Cancel stops a
 * producer that is waiting for room.
 */
#include "HandOff.h"

#include <algorithm>

namespace quillmere {

void HandOff::Ship()
{
    std::unique_lock lock(m_mutex);
    // Waits for room, so the decoder never runs more than kMaxReady batches ahead.
    m_changed.wait(lock, [this] { return m_cancelled || m_ready.size() < kMaxReady; });
    if (m_cancelled)
        throw Cancelled();
    m_ready.push_back(std::move(m_filling));
    lock.unlock();
    m_changed.notify_all();
    // The moved-from batch is reset and its capacity reserved afresh.
    m_filling = Batch();
    m_filling.bytes.reserve(kBatchSize);
}

void HandOff::Write(const char* bytes, std::size_t count)
{
    while (count > 0) {
        const std::size_t room = kBatchSize - std::min(kBatchSize, m_filling.bytes.size());
        const std::size_t taken = std::min(room, count);
        m_filling.bytes.append(bytes, taken);
        bytes += taken;
        count -= taken;
        if (m_filling.bytes.size() >= kBatchSize)
            Ship();
    }
}

void HandOff::EndText()
{
    m_filling.marks.emplace_back(m_filling.bytes.size(), std::nullopt);
    // Ten thousand small members must not pile up marks without end either.
    if (m_filling.marks.size() >= kBatchSize / 64)
        Ship();
}

void HandOff::Report(std::string message)
{
    m_filling.marks.emplace_back(m_filling.bytes.size(), std::move(message));
}

void HandOff::Close(std::exception_ptr error)
{
    {
        const std::lock_guard lock(m_mutex);
        // After Cancel nobody takes batches, so the last one is dropped.
        if (!m_cancelled)
            m_ready.push_back(std::move(m_filling));
        m_error = std::move(error);
        m_closed = true;
    }
    m_changed.notify_all();
}

bool HandOff::Take(Batch& batch)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_closed; });
    if (m_ready.empty()) {
        // The error is raised once, and only after every batch has been taken.
        if (m_error)
            std::rethrow_exception(std::exchange(m_error, nullptr));
        return false;
    }
    batch = std::move(m_ready.front());
    m_ready.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return true;
}

void HandOff::Cancel()
{
    {
        const std::lock_guard lock(m_mutex);
        m_cancelled = true;
    }
    m_changed.notify_all();
}

} // namespace quillmere
