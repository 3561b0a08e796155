#pragma once
// A random source for tests: hands out the numbers it was given, in order (repeating the last one when
// they run out), and notes the bounds it was asked for.
#include <vector>

#include "kx/utils/Random.h"

namespace kxtest {

class ScriptedRandom : public kx::Random {
public:
    explicit ScriptedRandom(std::vector<int> values) : values(std::move(values)) {}
    int nextInt(int bound) override {
        bounds.push_back(bound);
        int v = values.empty() ? 0 : values[next < values.size() ? next : values.size() - 1];
        ++next;
        return v % bound;
    }
    std::vector<int> values;
    std::vector<int> bounds;
    std::size_t next = 0;
};

}  // namespace kxtest
