#pragma once
// A stored list. It keeps the capacity the saved files record: 10 when new, old * 3 / 2 + 1 when full,
// or the capacity it was read with; removing never lowers it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace kx {

template <class T>
class SavedList {
public:
    static constexpr int32_t DEFAULT_CAPACITY = 10;

    SavedList() = default;
    /// A list as a file held it; the caller has checked that the items fit the capacity.
    SavedList(std::vector<T> items, int32_t capacity) : items_(std::move(items)), capacity_(capacity) {}

    void add(T item) {
        if (items_.size() >= std::size_t(capacity_)) {
            int64_t grown = int64_t(capacity_) * 3 / 2 + 1;
            grown = std::max<int64_t>(grown, int64_t(items_.size()) + 1);
            capacity_ = int32_t(std::min<int64_t>(grown, std::numeric_limits<int32_t>::max()));
        }
        items_.push_back(std::move(item));
    }
    void removeAt(std::size_t index) { items_.erase(items_.begin() + std::ptrdiff_t(index)); }

    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](std::size_t index) { return items_.at(index); }
    const T& operator[](std::size_t index) const { return items_.at(index); }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }
    int32_t capacity() const { return capacity_; }

private:
    std::vector<T> items_;
    int32_t capacity_ = DEFAULT_CAPACITY;
};

}  // namespace kx
