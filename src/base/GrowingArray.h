#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

namespace quillmere {

// An array of plain values (trivially copyable, such as the list's rows and the address index's
// entries) that grows by doubling through the C library's realloc. A large block is grown by
// remapping its pages rather than copying them, so an array that grows to a million elements is
// neither copied on the way nor written to fresh memory twice, which std::vector would do.
//
// Cost: push_back amortised O(1); indexing O(1).
template <typename T> class GrowingArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
        "the values are moved as bytes");

public:
    GrowingArray() = default;
    GrowingArray(const GrowingArray&) = delete;
    GrowingArray& operator=(const GrowingArray&) = delete;
    GrowingArray(GrowingArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr))
        , m_size(std::exchange(other.m_size, 0))
        , m_capacity(std::exchange(other.m_capacity, 0))
    {
    }
    GrowingArray& operator=(GrowingArray&& other) noexcept
    {
        if (this != &other) {
            std::free(m_data);
            m_data = std::exchange(other.m_data, nullptr);
            m_size = std::exchange(other.m_size, 0);
            m_capacity = std::exchange(other.m_capacity, 0);
        }
        return *this;
    }
    ~GrowingArray() { std::free(m_data); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }
    T& operator[](std::size_t index) { return m_data[index]; }
    const T& operator[](std::size_t index) const { return m_data[index]; }

    void push_back(const T& value)
    {
        const T copy = value; // `value` may be an element, which growing moves
        if (m_size == m_capacity)
            Reallocate(Grown(m_size + 1));
        m_data[m_size++] = copy;
    }

    // `values` must not point into this array.
    void append(const T* values, std::size_t count)
    {
        if (count > m_capacity - m_size)
            Reallocate(Grown(m_size + count));
        std::copy(values, values + count, m_data + m_size);
        m_size += count;
    }

    // Shortens the array; the capacity stays for what comes next.
    void truncate(std::size_t size)
    {
        if (size < m_size)
            m_size = size;
    }

    void shrink_to_fit()
    {
        if (m_capacity > m_size)
            Reallocate(m_size);
    }

private:
    std::size_t Grown(std::size_t needed) const
    {
        if (needed > SIZE_MAX / sizeof(T) / 2)
            throw std::bad_alloc();
        std::size_t capacity = m_capacity < 16 ? 16 : m_capacity * 2;
        return capacity < needed ? needed : capacity;
    }

    void Reallocate(std::size_t capacity)
    {
        if (capacity == 0) {
            std::free(m_data);
            m_data = nullptr;
            m_capacity = 0;
            return;
        }
        void* grown = std::realloc(m_data, capacity * sizeof(T));
        if (!grown)
            throw std::bad_alloc();
        m_data = static_cast<T*>(grown);
        m_capacity = capacity;
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace quillmere
