#pragma once
// Keys, mouse and controllers in one listener.
#include "org/brenlo/tavix/ControllerListener.h"
#include "org/brenlo/tavix/KeyListener.h"
#include "org/brenlo/tavix/MouseListener.h"

namespace tavix {

class InputListener : public KeyListener, public MouseListener, public ControllerListener {};

}  // namespace tavix
