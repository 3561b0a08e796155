#pragma once
// Told when a component is activated (a button pressed, Return in a text field).
namespace tavix {

class AbstractComponent;

class ComponentListener {
public:
    virtual ~ComponentListener() = default;
    virtual void componentActivated(AbstractComponent& source) = 0;
};

}  // namespace tavix
