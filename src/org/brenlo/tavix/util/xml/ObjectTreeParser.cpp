/*
 * Builds a tree of objects from a parsed XML document. parse and parseOnto read the document
 * through XMLParser and hand its root to traverse. traverse picks each element's XMLClass, makes
 * the object, runs its name and content setters, applies attributes through setAttribute, then
 * recurses and passes each child object to addChild. Attribute text is converted by typeValue. A
 * failure inside a called operation becomes a TavixXMLException with the original as its cause,
 * while unmatched attributes and children are only logged.
 */
#include "org/brenlo/tavix/util/xml/ObjectTreeParser.h"

#include <algorithm>
#include <stdexcept>

#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "org/brenlo/tavix/util/xml/TavixXMLException.h"
#include "org/brenlo/tavix/util/xml/XMLElementList.h"
#include "org/brenlo/tavix/util/xml/XMLParser.h"

namespace tavix {

namespace {

// Folds ASCII letters only; used to match "set" plus an attribute name to operation names, and
// field and add names.
bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// A call into the object: any failure inside it is the document's to report.
template <typename Call>
void invoke(const std::string& operation, Call call) {
    try {
        call();
    } catch (const std::exception&) {
        // Only std::exception is caught; the original failure travels on as the cause.
        throw TavixXMLException("Failed to invoke: " + operation + " for an XML attribute, is it valid?",
                                std::current_exception());
    }
}

}  // namespace

void ObjectTreeParser::addElementMapping(const std::string& elementName, const XMLClass& type) {
    // Only the type's address is kept, so the XMLClass must outlive the parser. Registered types
    // do, because XMLClass::add redefines a name in place.
    nameToClass[elementName] = &type;
}

void ObjectTreeParser::addIgnoredElement(const std::string& elementName) { ignored.push_back(elementName); }

XMLObject ObjectTreeParser::parse(const std::string& ref) {
    std::unique_ptr<std::istream> in = ResourceLoader::getResourceAsStream(ref);
    return parse(ref, *in);
}

XMLObject ObjectTreeParser::parse(const std::string& name, std::istream& in) {
    XMLElement root = XMLParser().parse(name, in);
    // An empty XMLObject tells traverse to make a new object for the root.
    return traverse(root, {});
}

XMLObject ObjectTreeParser::parseOnto(const std::string& name, std::istream& in, XMLObject target) {
    XMLElement root = XMLParser().parse(name, in);
    // traverse fills target itself, so its result is not needed; if the root's name is ignored,
    // nothing is applied and target comes back untouched.
    traverse(root, target);
    return target;
}

XMLObject ObjectTreeParser::parseOnto(const std::string& ref, XMLObject target) {
    std::unique_ptr<std::istream> in = ResourceLoader::getResourceAsStream(ref);
    return parseOnto(ref, *in, std::move(target));
}

const XMLClass& ObjectTreeParser::classFor(const std::string& elementName) const {
    // An explicit mapping is tried before the default package.
    if (auto found = nameToClass.find(elementName); found != nameToClass.end()) return *found->second;
    // Only registered types: a document cannot make anything else.
    if (defaultPackage) {
        if (const XMLClass* type = XMLClass::forName(*defaultPackage + "." + elementName)) return *type;
    }
    throw TavixXMLException("Unable to map element " + elementName + " to a class, define the mapping");
}

XMLObject ObjectTreeParser::traverse(const XMLElement& element, XMLObject instance) {
    const std::string& name = element.getName();
    // Ignored names are matched exactly, with case. The empty result makes the parent skip
    // addChild, and the element's children are never visited.
    if (std::find(ignored.begin(), ignored.end(), name) != ignored.end()) return {};

    // A given instance keeps its own type, so the root element's name is not looked up at all in
    // parseOnto.
    const XMLClass& type = instance ? *instance.type : classFor(name);
    // Name and content setters run only for objects made here, never for a parseOnto target.
    if (!instance) {
        if (!type.hasConstructor()) {
            throw TavixXMLException("Unable to instance " + type.getName() + " for element " + name +
                                        ", no zero parameter constructor?",
                                    std::make_exception_ptr(std::logic_error(type.getName() + " has no constructor")));
        }
        instance = {type.newInstance(), &type};
        void* object = instance.object.get();
        if (const auto* setName = type.getElementNameSetter()) {
            // Order of calls on a new object: element name, then content, then attributes, then
            // children.
            invoke("setXMLElementName", [&] { (*setName)(object, name); });
        }
        if (const auto* setContent = type.getElementContentSetter()) {
            // getContent gathers only text directly inside this element, not text inside child
            // elements.
            invoke("setXMLElementContent", [&] { (*setContent)(object, element.getContent()); });
        }
    }
    void* object = instance.object.get();

    for (const std::string& attribute : element.getAttributeNames()) {
        setAttribute(type, object, attribute, element.getAttribute(attribute));
    }

    const XMLElementList& children = element.getChildren();
    // Each child is made and fully filled, including its own children, before it is added to this
    // object, so the tree is assembled bottom-up.
    for (std::size_t i = 0; i < children.size(); i++) {
        XMLObject child = traverse(children.get(i), {});
        if (child) addChild(type, object, child);
    }
    return instance;
}

void ObjectTreeParser::setAttribute(const XMLClass& type, void* object, const std::string& attribute,
                                    const std::string& value) {
    for (const XMLClass::Operation& op : type.getOperations()) {
        // The first matching one-argument setter in registration order wins. Attribute "width"
        // matches "setWidth" or "SETWIDTH"; add operations are never used as setters.
        if (op.accepts || op.arity != 1 || !equalsIgnoringCase(op.name, "set" + attribute)) continue;
        XMLValue converted = typeValue(value, op.type);
        invoke(op.name, [&] { op.invoke(object, converted); });
        return;
    }
    // Fields are tried only when no setter matched, again by name ignoring case.
    for (const XMLClass::Field& field : type.getFields()) {
        if (!equalsIgnoringCase(field.name, attribute)) continue;
        XMLValue converted = typeValue(value, field.type);
        try {
            field.set(object, converted);
        } catch (const std::exception&) {
            throw TavixXMLException("Failed to set: " + field.name + " for an XML attribute, is it valid?",
                                    std::current_exception());
        }
        return;
    }
    // An unknown attribute is logged and the parse goes on.
    Log::info("Unable to find property on: " + type.getName() + " for attribute: " + attribute);
}

void ObjectTreeParser::addChild(const XMLClass& type, void* object, const XMLObject& child) {
    for (const XMLClass::Operation& op : type.getOperations()) {
        // Add operations match addMethod ignoring case. One whose accepted type is not the child's
        // type or an ancestor of it is skipped, so several same-named adds can split children by
        // type.
        if (!op.accepts || !equalsIgnoringCase(op.name, addMethod)) continue;
        std::shared_ptr<void> argument = child.type->castTo(child.object, *op.accepts);
        if (!argument) continue;
        invoke(op.name, [&] { op.add(object, argument); });
        return;
    }
    // A child no add operation accepts is logged and dropped.
    Log::info("Unable to find method to add: " + child.toString() + " to " + type.getName());
}

XMLValue ObjectTreeParser::typeValue(const std::string& value, XMLType type) {
    std::string name = XMLClass::typeName(type);
    try {
        switch (type) {
            case XMLType::TEXT: return value;
            case XMLType::INT: return XMLElement::parseInt(value);
            case XMLType::DOUBLE: return XMLElement::parseDouble(value);
            // Parsed as a double and then narrowed to float.
            case XMLType::FLOAT: return static_cast<float>(XMLElement::parseDouble(value));
            // Never fails: any text other than "true" in some case reads as false.
            case XMLType::BOOLEAN: return equalsIgnoringCase(value, "true");
            case XMLType::LONG: return XMLElement::parseLong(value);
            case XMLType::OTHER: break;
        }
        // Thrown inside the try, so an OTHER type is reported like a conversion failure, naming
        // the value and "object".
        throw std::invalid_argument("Unsupported primitive: " + name);
    } catch (const std::exception&) {
        throw TavixXMLException("Failed to convert: " + value + " to the expected primitive type: " + name,
                                std::current_exception());
    }
}

}  // namespace tavix
