#pragma once
// A failure of the XML toolkit.
#include "org/brenlo/tavix/TavixException.h"

namespace tavix {

class TavixXMLException : public TavixException {
public:
    using TavixException::TavixException;
};

}  // namespace tavix
