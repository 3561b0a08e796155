#pragma once
// Saves every process-wide default (the engine's list in ProcessDefaults) and puts them all back when it
// goes: a test that installs fakes holds one for its duration.
#include "org/brenlo/tavix/util/ProcessDefaults.h"

namespace kxtest {

class DefaultsGuard {
public:
    DefaultsGuard() : saved(tavix::ProcessDefaults::save()) {}
    ~DefaultsGuard() { tavix::ProcessDefaults::restore(saved); }
    DefaultsGuard(const DefaultsGuard&) = delete;
    DefaultsGuard& operator=(const DefaultsGuard&) = delete;

private:
    tavix::ProcessDefaults::Snapshot saved;
};

}  // namespace kxtest
