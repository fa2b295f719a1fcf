#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace turf {

// A list of small plain records that keeps up to N of them inside itself and only goes to the heap
// beyond that: the three amounts of a resource record, the six statistics of a character, the four
// title scores. Records of a damaged save or of a test may hold more or fewer, so the size is free.
// Reads like a vector: begin/end, size, operator[], push_back, emplace_back, clear.
template <typename T, std::size_t N>
class InlineList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "InlineList holds plain records only");

public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = T&;
    using const_reference = const T&;
    using iterator = T*;
    using const_iterator = const T*;

    InlineList() = default;
    InlineList(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
    template <typename It>
    InlineList(It first, It last) {
        assign(first, last);
    }
    explicit InlineList(const std::vector<T>& items) { assign(items.begin(), items.end()); }

    InlineList(const InlineList& other) { assign(other.begin(), other.end()); }
    InlineList& operator=(const InlineList& other) {
        if (this != &other) {
            assign(other.begin(), other.end());
        }
        return *this;
    }
    InlineList(InlineList&& other) noexcept { Take(other); }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) {
            Take(other);
        }
        return *this;
    }
    ~InlineList() = default;

    template <typename It>
    void assign(It first, It last) {
        clear();
        for (; first != last; ++first) {
            push_back(*first);
        }
    }

    std::size_t size() const { return m_onHeap ? m_heap.size() : m_size; }
    bool empty() const { return size() == 0; }
    T* data() { return m_onHeap ? m_heap.data() : Inline(); }
    const T* data() const { return m_onHeap ? m_heap.data() : Inline(); }
    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size() - 1]; }
    const T& back() const { return data()[size() - 1]; }

    // Room for `count` records: beyond N they move to the heap at once.
    void reserve(std::size_t count) {
        if (count > N) {
            ToHeap();
            m_heap.reserve(count);
        }
    }

    void push_back(const T& item) { emplace_back(item); }
    template <typename... Args>
    T& emplace_back(Args&&... args) {
        if (!m_onHeap && m_size == N) {
            ToHeap();
        }
        if (m_onHeap) {
            return m_heap.emplace_back(std::forward<Args>(args)...);
        }
        T* placed = ::new (static_cast<void*>(Inline() + m_size)) T(std::forward<Args>(args)...);
        ++m_size;
        return *placed;
    }

    // Empties the list (a list that went to the heap keeps its room there).
    void clear() {
        m_heap.clear();
        m_size = 0;
    }

    bool operator==(const InlineList& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }
    friend bool operator==(const InlineList& list, const std::vector<T>& items) {
        return std::equal(list.begin(), list.end(), items.begin(), items.end());
    }

private:
    T* Inline() { return std::launder(reinterpret_cast<T*>(m_inline)); }
    const T* Inline() const { return std::launder(reinterpret_cast<const T*>(m_inline)); }

    void ToHeap() {
        if (!m_onHeap) {
            m_heap.assign(Inline(), Inline() + m_size);
            m_size = 0;
            m_onHeap = true;
        }
    }

    void Take(InlineList& other) {
        m_heap = std::move(other.m_heap);
        m_onHeap = other.m_onHeap;
        m_size = other.m_size;
        if (!m_onHeap && m_size > 0) {
            std::memcpy(static_cast<void*>(m_inline), static_cast<const void*>(other.m_inline),
                        m_size * sizeof(T));
        }
        other.m_heap.clear();
        other.m_onHeap = false;
        other.m_size = 0;
    }

    alignas(T) unsigned char m_inline[N * sizeof(T)];
    std::size_t m_size = 0; // records held inline
    bool m_onHeap = false;  // the records are in m_heap instead
    std::vector<T> m_heap;
};

} // namespace turf
