#include "RowArray.h"

#include <algorithm>

namespace quillmere {

namespace {

// A gap this small is kept for the next removals even when it outgrows the rows.
constexpr std::size_t GapKeptAnyway = 4096;

} // namespace

void RowArray::MoveGapTo(std::size_t index)
{
    if (index < m_gapStart) {
        // rows [index, gapStart) move up behind the gap
        std::move_backward(m_items.begin() + static_cast<std::ptrdiff_t>(index),
            m_items.begin() + static_cast<std::ptrdiff_t>(m_gapStart),
            m_items.begin() + static_cast<std::ptrdiff_t>(m_gapStart + m_gapLength));
    } else if (index > m_gapStart) {
        // rows after the gap, up to the new gap start, move down in front of it
        std::move(m_items.begin() + static_cast<std::ptrdiff_t>(m_gapStart + m_gapLength),
            m_items.begin() + static_cast<std::ptrdiff_t>(index + m_gapLength),
            m_items.begin() + static_cast<std::ptrdiff_t>(m_gapStart));
    }
    m_gapStart = index;
}

void RowArray::Append(const TListTreeItem& item)
{
    if (m_gapLength == 0) {
        m_items.push_back(item);
        m_gapStart = m_items.size();
        return;
    }
    MoveGapTo(Size());
    m_items[m_gapStart] = item;
    ++m_gapStart;
    --m_gapLength;
}

void RowArray::Remove(std::size_t index)
{
    MoveGapTo(index);
    ++m_gapLength;
    GiveBackLargeGap();
}

void RowArray::RemoveSorted(std::span<const int> indices)
{
    if (indices.empty())
        return;
    MoveGapTo(Size()); // the rows lie together in front of the gap
    const std::size_t size = Size();
    std::size_t kept = static_cast<std::size_t>(indices.front());
    std::size_t nextRemoved = 0;
    for (std::size_t row = kept; row < size; ++row) {
        if (nextRemoved < indices.size() && static_cast<std::size_t>(indices[nextRemoved]) == row)
            ++nextRemoved;
        else
            m_items[kept++] = m_items[row];
    }
    m_gapStart = kept;
    m_gapLength += size - kept;
    GiveBackLargeGap();
}

void RowArray::GiveBackLargeGap()
{
    if (m_gapLength > GapKeptAnyway && m_gapLength > Size()) {
        MoveGapTo(Size());
        m_items.truncate(Size());
        m_items.shrink_to_fit();
        m_gapLength = 0;
    }
}

void RowArray::Clear()
{
    m_items = GrowingArray<TListTreeItem>();
    m_gapStart = 0;
    m_gapLength = 0;
}

} // namespace quillmere
