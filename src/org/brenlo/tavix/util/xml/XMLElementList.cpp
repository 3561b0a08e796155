/*
 * Copies out and searches the element list; the search uses XMLElement's operator==, which
 * compares the underlying nodes, not the names.
 */
#include "org/brenlo/tavix/util/xml/XMLElementList.h"

#include <algorithm>

namespace tavix {

void XMLElementList::addAllTo(std::vector<XMLElement>& collection) const {
    collection.insert(collection.end(), list.begin(), list.end());
}

bool XMLElementList::contains(const XMLElement& element) const {
    return std::find(list.begin(), list.end(), element) != list.end();
}

}  // namespace tavix
