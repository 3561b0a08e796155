#pragma once
// An input listener that ignores everything (the listener interfaces' own empty bodies) and takes input
// until told otherwise; derive and override what matters.
#include "org/brenlo/tavix/InputListener.h"

namespace tavix {

class InputAdapter : public InputListener {
public:
    bool isAcceptingInput() override { return acceptingInput; }
    virtual void setAcceptingInput(bool accepting) { acceptingInput = accepting; }
    void setInput(Input* input) override {}

private:
    bool acceptingInput = true;
};

}  // namespace tavix
