// The work a curve's reduction does, in steps: a sample read, a node of a tree or a bucket visited.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace chart {

// The steps of one piece of work, counted by the loops that do it. A loop over indices runs over
// Over(from, to), which counts each index as the loop reaches it (or OverWhole, for a loop that
// takes them all); a loop of another kind counts its steps with Step or Add. One count belongs to
// one thread.
class WorkCount {
public:
    class Index;
    class Indices;

    void Step() { ++m_steps; }
    void Add(std::uint64_t steps) { m_steps += steps; }
    std::uint64_t Steps() const { return m_steps; }

    // The indices from `from` to `to` - 1, each one step when the loop reaches it (a loop that
    // breaks off counts the indices it reached).
    Indices Over(std::size_t from, std::size_t to);
    // The same for a loop that takes every one of them (it never breaks off), all counted at once:
    // for the tightest loops, where a count at each index would cost them a share of their time.
    class Whole;
    Whole OverWhole(std::size_t from, std::size_t to);

private:
    std::uint64_t m_steps = 0;
};

// An index of a loop over a range of them.
class WorkCount::Index {
public:
    explicit Index(std::size_t i) : m_i(i) {}
    std::size_t operator*() const { return m_i; }
    Index& operator++() {
        ++m_i;
        return *this;
    }
    bool operator!=(const Index& other) const { return m_i != other.m_i; }

protected:
    std::size_t m_i;
};

class WorkCount::Indices {
public:
    // An index that counts a step each time the loop takes it.
    class Iterator : public Index {
    public:
        Iterator(std::size_t i, std::uint64_t* steps) : Index(i), m_steps(steps) {}
        std::size_t operator*() const {
            ++*m_steps;
            return m_i;
        }

    private:
        std::uint64_t* m_steps;
    };
    Indices(std::size_t from, std::size_t to, std::uint64_t* steps) : m_from(from), m_to(to < from ? from : to), m_steps(steps) {}
    Iterator begin() const { return {m_from, m_steps}; }
    Iterator end() const { return {m_to, m_steps}; }

private:
    std::size_t m_from, m_to;
    std::uint64_t* m_steps;
};

inline WorkCount::Indices WorkCount::Over(std::size_t from, std::size_t to) { return {from, to, &m_steps}; }

class WorkCount::Whole {
public:
    Whole(std::size_t from, std::size_t to) : m_from(from), m_to(to < from ? from : to) {}
    Index begin() const { return Index(m_from); }
    Index end() const { return Index(m_to); }
    std::size_t Size() const { return m_to - m_from; }

private:
    std::size_t m_from, m_to;
};

inline WorkCount::Whole WorkCount::OverWhole(std::size_t from, std::size_t to) {
    const Whole whole(from, to);
    m_steps += whole.Size();
    return whole;
}

// The steps of all the work done for one owner, added to by any thread once its piece is done.
class WorkTotal {
public:
    WorkTotal() = default;
    WorkTotal(const WorkTotal& other) : m_steps(other.Steps()) {}
    WorkTotal& operator=(const WorkTotal& other) {
        m_steps.store(other.Steps(), std::memory_order_relaxed);
        return *this;
    }
    void Add(const WorkCount& work) const { m_steps.fetch_add(work.Steps(), std::memory_order_relaxed); }
    std::uint64_t Steps() const { return m_steps.load(std::memory_order_relaxed); }

private:
    mutable std::atomic<std::uint64_t> m_steps{0};
};

}  // namespace chart
