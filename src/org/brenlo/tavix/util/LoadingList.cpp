#include "org/brenlo/tavix/util/LoadingList.h"

#include <algorithm>

#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

// Function-local, so no other file's static constructor can find it unmade.
std::shared_ptr<LoadingList>& LoadingList::single() {
    static std::shared_ptr<LoadingList> list = std::make_shared<LoadingList>();
    return list;
}

std::shared_ptr<LoadingList> LoadingList::get() { return single(); }

void LoadingList::setDeferredLoading(bool on) {
    single() = std::make_shared<LoadingList>();
    InternalTextureLoader::get().setDeferredLoading(on);
    SoundStore::get().setDeferredLoading(on);
}

bool LoadingList::isDeferredLoading() { return InternalTextureLoader::get().isDeferredLoading(); }

void LoadingList::add(std::shared_ptr<DeferredResource> resource) {
    ++total;
    deferred.push_back(std::move(resource));
}

void LoadingList::remove(const DeferredResource* resource) {
    Log::info("Early loading of deferred resource due to req: " + resource->getDescription());
    auto found = std::find_if(deferred.begin(), deferred.end(),
                              [resource](const std::shared_ptr<DeferredResource>& queued) { return queued.get() == resource; });
    // Only a resource that was queued counts as removed early; one already taken (or queued on a list since
    // replaced) leaves the total alone.
    if (found == deferred.end()) return;
    deferred.erase(found);
    --total;
}

std::shared_ptr<DeferredResource> LoadingList::getNext() {
    if (deferred.empty()) return nullptr;
    std::shared_ptr<DeferredResource> next = std::move(deferred.front());
    deferred.pop_front();
    return next;
}

int LoadingList::getRemainingResources() const { return static_cast<int>(deferred.size()); }

int LoadingList::getTotalResources() const { return total; }

}  // namespace tavix
