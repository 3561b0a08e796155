/*
 * Snapshots the process-wide defaults as each test starts. When the test ends, it names any
 * defaults the test left changed and records that for main. It then restores the snapshot, so the
 * next test starts from the same state.
 */
#include "support/DefaultsListener.h"

#include <iostream>

namespace kxtest {

void DefaultsListener::OnTestStart(const ::testing::TestInfo&) { saved = tavix::ProcessDefaults::save(); }

void DefaultsListener::OnTestEnd(const ::testing::TestInfo& test) {
    std::vector<std::string> names = tavix::ProcessDefaults::changed(saved);
    if (!names.empty()) {
        leftChanged = true;
        std::cout << "[ DEFAULTS ] " << test.test_suite_name() << "." << test.name()
                  << " left process-wide defaults changed:";
        for (const auto& name : names) std::cout << " [" << name << "]";
        std::cout << " (hold a kxtest::DefaultsGuard)" << std::endl;
    }
    tavix::ProcessDefaults::restore(saved);
    saved.clear();
}

}  // namespace kxtest
