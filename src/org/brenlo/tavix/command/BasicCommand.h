#pragma once
// A command known by its name: two with the same name are one command.
#include <string>

#include "org/brenlo/tavix/command/Command.h"

namespace tavix {

class BasicCommand : public Command {
public:
    explicit BasicCommand(std::string name) : name(std::move(name)) {}

    const std::string& getName() const { return name; }
    bool equals(const Command& other) const override;
    std::size_t hashCode() const override;
    /// "[Command=name]".
    std::string toString() const { return "[Command=" + name + "]"; }

private:
    std::string name;
};

}  // namespace tavix
