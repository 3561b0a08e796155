#pragma once
// An input control (a key, a mouse button, a controller button or direction) that commands are bound to.
#include <cstddef>

namespace tavix {

class Control {
public:
    virtual ~Control() = default;
    virtual bool equals(const Control& other) const = 0;
    virtual std::size_t hashCode() const = 0;
};

}  // namespace tavix
