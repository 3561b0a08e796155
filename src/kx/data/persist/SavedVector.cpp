#include "kx/data/persist/SavedVector.h"

#include <algorithm>
#include <limits>

namespace kx {

SavedVector::SavedVector(std::vector<std::shared_ptr<const Integer>> elements, int32_t capacity,
                         int32_t capacityIncrement)
    : elements_(std::move(elements)), capacity_(capacity), capacityIncrement_(capacityIncrement) {}

void SavedVector::add(std::shared_ptr<const Integer> value) {
    if (elements_.size() >= std::size_t(capacity_)) {
        // The game writes no step. One from a file is taken while it grows no faster than doubling: a
        // hand-edited huge step would make every vector that huge.
        int64_t grown = std::max<int64_t>(int64_t(capacity_) * 2, int64_t(elements_.size()) + 1);
        if (capacityIncrement_ > 0) grown = std::min<int64_t>(grown, int64_t(capacity_) + capacityIncrement_);
        grown = std::max<int64_t>(std::min<int64_t>(grown, MAX_CAPACITY), int64_t(elements_.size()) + 1);
        capacity_ = int32_t(std::min<int64_t>(grown, std::numeric_limits<int32_t>::max()));
    }
    elements_.push_back(std::move(value));
}

bool SavedVector::contains(int32_t value) const {
    return std::any_of(elements_.begin(), elements_.end(), [&](const auto& e) { return e->value == value; });
}

std::vector<int32_t> SavedVector::values() const {
    std::vector<int32_t> out;
    out.reserve(elements_.size());
    for (const auto& e : elements_) out.push_back(e->value);
    return out;
}

}  // namespace kx
