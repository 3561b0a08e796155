#pragma once
// The switch and the queue of deferred loading. While deferred loading is on, textures and sounds are only
// registered here when created and are loaded later, in turn or on first use.
#include <deque>
#include <memory>

#include "org/brenlo/tavix/util/DeferredResource.h"

namespace tavix {

class LoadingList {
public:
    /// The current list. Held by shared pointer: switching deferred loading replaces it, and a holder of the
    /// old list keeps a valid one.
    static std::shared_ptr<LoadingList> get();
    /// Replaces the current list by a new empty one (what was queued is dropped, unloaded) and sets the
    /// deferred-loading switches.
    static void setDeferredLoading(bool on);
    /// The texture loader's switch.
    static bool isDeferredLoading();

    void add(std::shared_ptr<DeferredResource> resource);
    /// Takes a resource that is needed before its turn off the queue.
    void remove(const DeferredResource* resource);
    /// The first queued resource, taken off the queue; none when the queue is empty.
    std::shared_ptr<DeferredResource> getNext();
    int getRemainingResources() const;
    /// The number added minus the number removed early.
    int getTotalResources() const;

private:
    static std::shared_ptr<LoadingList>& single();

    std::deque<std::shared_ptr<DeferredResource>> deferred;
    int total = 0;
};

}  // namespace tavix
