#pragma once
// Builds expected stream bytes from the layout's own terms: hex runs, UTF texts, ints.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace kxtest {

class StreamBytes {
public:
    /// Space-separated hex bytes, e.g. "AC ED 00 05".
    StreamBytes& hex(const std::string& run) {
        std::istringstream in(run);
        std::string byte;
        while (in >> byte) bytes_.push_back(uint8_t(std::stoul(byte, nullptr, 16)));
        return *this;
    }
    /// A UTF text: two length bytes, then the (ASCII) text.
    StreamBytes& utf(const std::string& text) {
        bytes_.push_back(uint8_t(text.size() >> 8));
        bytes_.push_back(uint8_t(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    StreamBytes& i32(int32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(uint8_t(uint32_t(v) >> shift));
        return *this;
    }
    StreamBytes& repeat(const std::string& run, int times) {
        for (int i = 0; i < times; ++i) hex(run);
        return *this;
    }
    StreamBytes& append(const std::vector<uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    std::size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace kxtest
