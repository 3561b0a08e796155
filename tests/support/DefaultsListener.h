#pragma once
// Fails the run when a test leaves a process-wide default changed (a fake platform, clock, log or hook it
// installed and did not take away), naming the test and the defaults, and puts them back so the next test
// starts from the same state. Both test executables install it.
#include <gtest/gtest.h>

#include "org/brenlo/tavix/util/ProcessDefaults.h"

namespace kxtest {

class DefaultsListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    /// Whether any test left a default changed; main then fails the run.
    bool anyLeftChanged() const { return leftChanged; }

private:
    tavix::ProcessDefaults::Snapshot saved;
    bool leftChanged = false;
};

}  // namespace kxtest
