#include "org/brenlo/tavix/util/LoadingList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "org/brenlo/tavix/opengl/InternalTextureLoader.h"
#include "support/RecordingLog.h"

namespace tavix {
namespace {

class NamedResource : public DeferredResource {
public:
    explicit NamedResource(std::string name) : name(std::move(name)) {}
    std::string getDescription() const override { return name; }
    void load() override { ++loads; }
    std::string name;
    int loads = 0;
};

class LoadingListTest : public ::testing::Test {
protected:
    void TearDown() override { LoadingList::setDeferredLoading(false); }
};

TEST_F(LoadingListTest, QueueHandsOutInOrderAndCountsEarlyRemovals) {
    LoadingList::setDeferredLoading(true);
    auto list = LoadingList::get();
    auto a = std::make_shared<NamedResource>("a.png");
    auto b = std::make_shared<NamedResource>("b.ogg");
    auto c = std::make_shared<NamedResource>("c.png");
    list->add(a);
    list->add(b);
    list->add(c);

    kxtest::RecordingLog log;
    list->remove(c.get());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"INFO:Early loading of deferred resource due to req: c.png"});
    EXPECT_EQ(list->getTotalResources(), 2);
    EXPECT_EQ(list->getRemainingResources(), 2);

    EXPECT_EQ(list->getNext(), a);
    EXPECT_EQ(list->getNext(), b);
    EXPECT_EQ(list->getNext(), nullptr);
    EXPECT_EQ(list->getRemainingResources(), 0);
    EXPECT_EQ(list->getTotalResources(), 2);  // taking in turn is not an early removal
    EXPECT_EQ(a->loads + b->loads + c->loads, 0);  // the list never loads on its own
}

// A resource that is no longer queued (taken in turn, or listed before the list was replaced) still logs its
// early load but does not lower the total.
TEST_F(LoadingListTest, RemovingAnUnqueuedResourceLeavesTheCounts) {
    auto list = LoadingList::get();
    auto taken = std::make_shared<NamedResource>("taken");
    auto kept = std::make_shared<NamedResource>("kept");
    list->add(taken);
    list->add(kept);
    ASSERT_EQ(list->getNext(), taken);

    kxtest::RecordingLog log;
    list->remove(taken.get());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(list->getTotalResources(), 2);
    EXPECT_EQ(list->getRemainingResources(), 1);
    EXPECT_EQ(list->getNext(), kept);
}

TEST_F(LoadingListTest, SwitchingReplacesTheListAndDropsWhatWasQueued) {
    LoadingList::setDeferredLoading(false);
    EXPECT_FALSE(LoadingList::isDeferredLoading());
    auto old = LoadingList::get();
    auto queued = std::make_shared<NamedResource>("queued");
    old->add(queued);

    LoadingList::setDeferredLoading(true);
    EXPECT_TRUE(LoadingList::isDeferredLoading());
    EXPECT_TRUE(InternalTextureLoader::get().isDeferredLoading());
    auto fresh = LoadingList::get();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->getTotalResources(), 0);
    EXPECT_EQ(fresh->getNext(), nullptr);
    EXPECT_EQ(queued->loads, 0);
    // Whoever still holds the old list keeps a working one.
    EXPECT_EQ(old->getNext(), queued);

    LoadingList::setDeferredLoading(false);
    EXPECT_FALSE(InternalTextureLoader::get().isDeferredLoading());
    // The texture loader's switch is the one reported.
    InternalTextureLoader::get().setDeferredLoading(true);
    EXPECT_TRUE(LoadingList::isDeferredLoading());
}

}  // namespace
}  // namespace tavix
