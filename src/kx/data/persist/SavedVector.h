#pragma once
// A stored vector of numbers. It keeps the capacity the saved files record: 10 when new, doubling when
// full (or growing by the step a file gives, where that step is no more than doubling), or the array
// length it was read with. Every slot of the capacity is written, so growth stops at MAX_CAPACITY.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "kx/data/persist/Integer.h"

namespace kx {

class SavedVector {
public:
    static constexpr int32_t DEFAULT_CAPACITY = 10;
    /// The most a vector grows to: a profile's sixteen vectors this large take half the largest file a
    /// load reads. A full vector already larger (read so) grows by one slot at a time.
    static constexpr int32_t MAX_CAPACITY = int32_t(1) << 21;

    SavedVector() = default;
    /// A vector as a file held it; the caller has checked that the elements fit the capacity.
    SavedVector(std::vector<std::shared_ptr<const Integer>> elements, int32_t capacity, int32_t capacityIncrement);

    /// Appends the shared instance of `value`.
    void add(int32_t value) { add(Integer::valueOf(value)); }
    void add(std::shared_ptr<const Integer> value);
    bool contains(int32_t value) const;
    std::size_t size() const { return elements_.size(); }
    int32_t get(std::size_t index) const { return elements_.at(index)->value; }
    std::vector<int32_t> values() const;

    const std::vector<std::shared_ptr<const Integer>>& elements() const { return elements_; }
    int32_t capacity() const { return capacity_; }
    int32_t capacityIncrement() const { return capacityIncrement_; }

private:
    std::vector<std::shared_ptr<const Integer>> elements_;
    int32_t capacity_ = DEFAULT_CAPACITY;
    int32_t capacityIncrement_ = 0;
};

}  // namespace kx
