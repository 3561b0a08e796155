#pragma once
// A resource whose loading is postponed until the loading list or its first use asks for it.
#include <string>

namespace tavix {

class DeferredResource {
public:
    virtual ~DeferredResource() = default;
    /// Names the resource in log lines.
    virtual std::string getDescription() const = 0;
    virtual void load() = 0;
};

}  // namespace tavix
