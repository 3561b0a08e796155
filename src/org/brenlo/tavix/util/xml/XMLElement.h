#pragma once
// One element of a parsed document, with typed attribute getters. Copies share the document and the
// element's cached children.
#include <memory>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace tavix {

class XMLElementList;

class XMLElement {
public:
    XMLElement(std::shared_ptr<_xmlDoc> document, _xmlNode* dom);
    virtual ~XMLElement() = default;

    /// "[XML name a=1 b=2]".
    virtual std::string toString() const;
    /// The value, or the empty text when there is no such attribute.
    virtual std::string getAttribute(const std::string& name) const;
    /// The value, or def when it is missing or empty.
    virtual std::string getAttribute(const std::string& name, const std::string& def) const;
    virtual std::vector<std::string> getAttributeNames() const;
    /// "true" or "false" ignoring case; anything else fails with "Value read: 'v' is not a boolean".
    virtual bool getBooleanAttribute(const std::string& name) const;
    virtual bool getBooleanAttribute(const std::string& name, bool def) const;
    /// The child elements in document order; the same list on every call.
    virtual const XMLElementList& getChildren() const;
    /// A new list of the children with exactly this name.
    virtual XMLElementList getChildrenByName(const std::string& name) const;
    /// The direct text children, concatenated.
    virtual std::string getContent() const;
    /// Fails with "Value read: 'v' is not a double".
    virtual double getDoubleAttribute(const std::string& name) const;
    virtual double getDoubleAttribute(const std::string& name, double def) const;
    /// Fails with "Value read: 'v' is not an integer".
    virtual int getIntAttribute(const std::string& name) const;
    virtual int getIntAttribute(const std::string& name, int def) const;
    virtual const std::string& getName() const { return name; }

    bool operator==(const XMLElement& other) const { return dom == other.dom; }

    /// The number forms the toolkit reads; each fails with std::invalid_argument.
    static int parseInt(const std::string& text);
    static double parseDouble(const std::string& text);
    static long long parseLong(const std::string& text);

private:
    std::shared_ptr<_xmlDoc> document;
    _xmlNode* dom;
    std::string name;
    mutable std::shared_ptr<XMLElementList> children;
};

}  // namespace tavix
