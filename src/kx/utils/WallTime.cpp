/*
 * Answers epoch milliseconds from the installed function when one is set, else from the system
 * clock.
 */
#include "kx/utils/WallTime.h"

#include <chrono>

namespace kx {

namespace {
std::function<int64_t()>& source() {
    // A function-local static exists on first use, even when first used during static
    // initialization.
    static std::function<int64_t()> installed;
    return installed;
}
}  // namespace

int64_t WallTime::now() {
    if (source()) return source()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void WallTime::setSource(std::function<int64_t()> s) { source() = std::move(s); }

}  // namespace kx
