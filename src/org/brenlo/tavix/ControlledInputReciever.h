#pragma once
// What every input listener answers: whether it takes input now, and the frame's bracket calls (which do
// nothing unless overridden).
namespace tavix {

class Input;

class ControlledInputReciever {
public:
    virtual ~ControlledInputReciever() = default;
    /// After the last event of a poll.
    virtual void inputEnded() {}
    /// Before the first event of a poll.
    virtual void inputStarted() {}
    /// A listener answering false is skipped by the dispatch but still gets inputStarted/inputEnded.
    virtual bool isAcceptingInput() = 0;
    virtual void setInput(Input* input) = 0;
};

}  // namespace tavix
