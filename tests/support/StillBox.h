#pragma once
// A message box that only stands there: while it is current (kx::Config::curMsg) the boards and screens
// beneath take no input, and the effects and waits that stop under a box stop.
#include "kx/states/messages/Notification.h"

namespace kxtest {

class StillBox : public kx::Notification {
public:
    void render(tavix::GameContainer&, tavix::Graphics&) override {}
    void update(tavix::GameContainer&, tavix::StateBasedGame&, int) override {}
};

}  // namespace kxtest
