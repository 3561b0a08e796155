#pragma once
// A mouse cursor made by the platform; released when the last holder lets go.
namespace tavix {

class NativeCursor {
public:
    virtual ~NativeCursor() = default;
};

}  // namespace tavix
