#pragma once
// Turns a document into a tree of objects: each element becomes an object of the type registered for
// its name, each attribute goes to a setter or field of that name, each child's object to an add
// operation of its parent.
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "org/brenlo/tavix/util/xml/XMLClass.h"
#include "org/brenlo/tavix/util/xml/XMLElement.h"

namespace tavix {

class ObjectTreeParser {
public:
    ObjectTreeParser() = default;
    /// Elements without a mapping are looked up as defaultPackage + "." + their name.
    explicit ObjectTreeParser(std::string defaultPackage) : defaultPackage(std::move(defaultPackage)) {}
    virtual ~ObjectTreeParser() = default;

    /// A later mapping of the same name replaces the earlier.
    virtual void addElementMapping(const std::string& elementName, const XMLClass& type);
    /// Elements of that name, and everything inside them, are skipped.
    virtual void addIgnoredElement(const std::string& elementName);
    virtual XMLObject parse(const std::string& ref);
    virtual XMLObject parse(const std::string& name, std::istream& in);
    /// The root element is applied to target instead of a new object; returns target.
    virtual XMLObject parseOnto(const std::string& name, std::istream& in, XMLObject target);
    virtual XMLObject parseOnto(const std::string& ref, XMLObject target);
    virtual void setAddMethodName(const std::string& name) { addMethod = name; }
    virtual void setDefaultPackage(const std::string& name) { defaultPackage = name; }

    /// The value as the type: text unchanged, numbers parsed, booleans true for "true" ignoring case.
    static XMLValue typeValue(const std::string& value, XMLType type);

protected:
    /// The element's object (made, or instance when given); an ignored element gives none.
    virtual XMLObject traverse(const XMLElement& element, XMLObject instance);

private:
    const XMLClass& classFor(const std::string& elementName) const;
    void setAttribute(const XMLClass& type, void* object, const std::string& attribute, const std::string& value);
    void addChild(const XMLClass& type, void* object, const XMLObject& child);

    std::map<std::string, const XMLClass*> nameToClass;
    std::optional<std::string> defaultPackage;
    std::vector<std::string> ignored;
    std::string addMethod = "add";
};

}  // namespace tavix
