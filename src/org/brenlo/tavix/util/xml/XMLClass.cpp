/*
 * Keeps the registry of XMLClass descriptions by full name and answers questions that walk a
 * type's base chain: its inherited element-name and content setters, and casting an object up to
 * an ancestor type. Redefining a name rewrites the existing entry rather than making a new one, so
 * earlier pointers to it stay valid.
 */
#include "org/brenlo/tavix/util/xml/XMLClass.h"

#include <map>
#include <sstream>

namespace tavix {

namespace {

std::map<std::string, std::unique_ptr<XMLClass>>& registry() {
    // Allocated and never deleted, so the map is not destroyed at exit while other static objects
    // may still look types up.
    static auto* classes = new std::map<std::string, std::unique_ptr<XMLClass>>();
    return *classes;
}

}  // namespace

std::string XMLObject::toString() const {
    std::ostringstream out;
    // Gives "null" for an object without a type, then the stored pointer's address.
    out << (type ? type->getName() : "null") << "@" << object.get();
    return out.str();
}

XMLClass& XMLClass::add(const std::string& name) {
    // Replaced in place: mappings and bases made earlier keep pointing at a live type.
    auto& slot = registry()[name];
    if (slot) {
        *slot = XMLClass(name);
    } else {
        slot.reset(new XMLClass(name));
    }
    return *slot;
}

const XMLClass* XMLClass::forName(const std::string& name) {
    auto found = registry().find(name);
    return found == registry().end() ? nullptr : found->second.get();
}

XMLClass& XMLClass::operation(const std::string& operation, int arity) {
    Operation op;
    op.name = operation;
    op.arity = arity;
    operations.push_back(std::move(op));
    return *this;
}

const XMLClass::Text* XMLClass::getElementNameSetter() const {
    // The nearest definition wins: the type's own setter, then its base's, and so on up the chain.
    for (const XMLClass* c = this; c; c = c->base)
        if (c->nameSetter) return &c->nameSetter;
    return nullptr;
}

const XMLClass::Text* XMLClass::getElementContentSetter() const {
    for (const XMLClass* c = this; c; c = c->base)
        if (c->contentSetter) return &c->contentSetter;
    return nullptr;
}

std::shared_ptr<void> XMLClass::castTo(const std::shared_ptr<void>& object, const XMLClass& target) const {
    std::shared_ptr<void> p = object;
    for (const XMLClass* c = this; c; c = c->base) {
        // Types are compared by identity, not by name.
        if (c == &target) return p;
        // Stops before the root, whose toBase is empty because it was defined without a base.
        if (!c->base) break;
        // Each step converts through toBase made by define<T, Base>. For C defined on B defined on
        // A, castTo(A) applies C to B, then B to A.
        p = c->toBase(p);
    }
    // A target outside the chain gives null, which addChild treats as "not accepted".
    return nullptr;
}

std::string XMLClass::typeName(XMLType type) {
    switch (type) {
        // These are the names shown in conversion error messages.
        case XMLType::TEXT: return "String";
        case XMLType::INT: return "int";
        case XMLType::DOUBLE: return "double";
        case XMLType::FLOAT: return "float";
        case XMLType::BOOLEAN: return "boolean";
        case XMLType::LONG: return "long";
        case XMLType::OTHER: break;
    }
    return "object";
}

}  // namespace tavix
