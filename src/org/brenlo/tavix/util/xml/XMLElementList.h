#pragma once
// An ordered list of elements.
#include <cstddef>
#include <vector>

#include "org/brenlo/tavix/util/xml/XMLElement.h"

namespace tavix {

class XMLElementList {
public:
    virtual ~XMLElementList() = default;

    virtual void add(const XMLElement& element) { list.push_back(element); }
    /// Appends every element to the other collection, in order.
    virtual void addAllTo(std::vector<XMLElement>& collection) const;
    /// Whether an element of the same node is in the list.
    virtual bool contains(const XMLElement& element) const;
    /// Fails with std::out_of_range outside the list.
    virtual const XMLElement& get(std::size_t index) const { return list.at(index); }
    virtual std::size_t size() const { return list.size(); }

private:
    std::vector<XMLElement> list;
};

}  // namespace tavix
