#pragma once

#include "VyoXGesturePoint.h"

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

// The standard priority queue (a max-heap by operator<) with access to its
// storage and replacement or removal of an element found by operator==.
//
// The storage stays sorted by priority, highest first, and among equal
// priorities by the order in which elements were first pushed: a sorted
// vector is a valid heap, and an element whose priority changes in `upsert`
// moves to its new place without losing its rank among its equals. The eraser
// cluster relies on the first pushed of equal priority staying on top.
template <typename T>
class custom_priority_queue : public std::priority_queue<T, std::vector<T>, std::less<T>>
{
    using Base = std::priority_queue<T, std::vector<T>, std::less<T>>;

public:
    const std::vector<T> &getContainer() const { return this->c; }

    void push(const T &value) { insertInOrder(value, m_nextRank++); }

    template <typename... Args>
    void emplace(Args &&...args)
    {
        push(T(std::forward<Args>(args)...));
    }

    void pop()
    {
        this->c.erase(this->c.begin());
        m_ranks.erase(m_ranks.begin());
    }

    // Replaces the first element equal to value (false), or pushes value (true).
    bool upsert(const T &value)
    {
        const auto found = std::find(this->c.begin(), this->c.end(), value);
        if (found == this->c.end()) {
            push(value);
            return true;
        }
        const bool samePriority = !(*found < value) && !(value < *found);
        if (samePriority) {
            *found = value;
            return false;
        }
        const auto index = std::size_t(found - this->c.begin());
        const quint64 rank = m_ranks[index];
        eraseAt(index);
        insertInOrder(value, rank);
        return false;
    }

    // Erases the first element equal to value; false when there is none.
    bool remove(const T &value)
    {
        const auto found = std::find(this->c.begin(), this->c.end(), value);
        if (found == this->c.end())
            return false;
        eraseAt(std::size_t(found - this->c.begin()));
        return true;
    }

    void swap(custom_priority_queue &other) noexcept
    {
        Base::swap(other);
        m_ranks.swap(other.m_ranks);
        std::swap(m_nextRank, other.m_nextRank);
    }

private:
    void insertInOrder(const T &value, quint64 rank)
    {
        std::size_t index = 0;
        while (index < this->c.size() && placedBefore(this->c[index], m_ranks[index], value, rank))
            ++index;
        this->c.insert(this->c.begin() + std::ptrdiff_t(index), value);
        m_ranks.insert(m_ranks.begin() + std::ptrdiff_t(index), rank);
    }

    static bool placedBefore(const T &held, quint64 heldRank, const T &value, quint64 rank)
    {
        if (value < held)
            return true;
        return !(held < value) && heldRank < rank;
    }

    void eraseAt(std::size_t index)
    {
        this->c.erase(this->c.begin() + std::ptrdiff_t(index));
        m_ranks.erase(m_ranks.begin() + std::ptrdiff_t(index));
    }

    // Push rank of each stored element, index for index with the storage.
    std::vector<quint64> m_ranks;
    quint64 m_nextRank = 0;
};

extern template class custom_priority_queue<VyoXGesturePoint>;
