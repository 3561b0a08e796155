#pragma once
// The types an ObjectTreeParser can make, registered by name: C++ has no run-time lookup of classes,
// constructors, setters and fields, so each type lists what a document may reach. Only registered
// operations can be called from a document.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tavix {

class XMLClass;

/// The argument types an attribute can be converted to; anything else is OTHER and cannot be set.
enum class XMLType { TEXT, INT, DOUBLE, FLOAT, BOOLEAN, LONG, OTHER };
using XMLValue = std::variant<std::string, int, double, float, bool, long long>;

/// An object the reader made or was given, with its registered type.
struct XMLObject {
    std::shared_ptr<void> object;
    const XMLClass* type = nullptr;

    template <class T>
    static XMLObject of(std::shared_ptr<T> object, const XMLClass& type) {
        return {std::static_pointer_cast<void>(std::move(object)), &type};
    }
    /// The object as T; the caller names the type it registered.
    template <class T>
    std::shared_ptr<T> as() const {
        return std::static_pointer_cast<T>(object);
    }
    explicit operator bool() const { return object != nullptr; }
    /// The type's name and the object's address, "pkg.Name@7f00...".
    std::string toString() const;
};

class XMLClass {
public:
    using Invoke = std::function<void(void*, const XMLValue&)>;
    using Add = std::function<void(void*, const std::shared_ptr<void>&)>;
    using Text = std::function<void(void*, const std::string&)>;

    struct Operation {
        std::string name;
        int arity = 1;
        XMLType type = XMLType::OTHER;
        std::string typeName;
        Invoke invoke;  // setters
        const XMLClass* accepts = nullptr;  // add operations: the type of their argument
        Add add;
    };
    struct Field {
        std::string name;
        XMLType type;
        Invoke set;
    };

    /// Registers T under its full name (replacing an earlier registration of the name); with a base,
    /// T's objects are also of the base type and T inherits its element name and content operations.
    template <class T>
    static XMLClass& define(const std::string& name);
    template <class T, class Base>
    static XMLClass& define(const std::string& name, const XMLClass& base);
    /// The registered type of that full name, or null.
    static const XMLClass* forName(const std::string& name);

    const std::string& getName() const { return name; }
    const XMLClass* getBase() const { return base; }

    /// Objects are made with T's constructor without arguments; a type without one cannot be made.
    template <class T>
    XMLClass& constructor();
    template <class T, class V>
    XMLClass& setter(const std::string& operation, void (T::*method)(V));
    /// An operation of that name taking another number of arguments: never called by the reader.
    XMLClass& operation(const std::string& operation, int arity);
    template <class T, class V>
    XMLClass& field(const std::string& field, V T::*member);
    /// An add operation taking objects of the accepted type (or types defined on it).
    template <class T, class C>
    XMLClass& adder(const std::string& operation, const XMLClass& accepted, void (T::*method)(std::shared_ptr<C>));
    template <class T>
    XMLClass& elementName(void (T::*method)(const std::string&));
    template <class T>
    XMLClass& elementContent(void (T::*method)(const std::string&));

    bool hasConstructor() const { return static_cast<bool>(factory); }
    std::shared_ptr<void> newInstance() const { return factory(); }
    const std::vector<Operation>& getOperations() const { return operations; }
    const std::vector<Field>& getFields() const { return fields; }
    /// Own or inherited; null when there is none.
    const Text* getElementNameSetter() const;
    const Text* getElementContentSetter() const;
    /// The object as one of type target, when this type is target or defined on it; null otherwise.
    std::shared_ptr<void> castTo(const std::shared_ptr<void>& object, const XMLClass& target) const;

    template <class V>
    static constexpr XMLType typeOf() {
        using P = std::remove_cvref_t<V>;
        if constexpr (std::is_same_v<P, std::string>) return XMLType::TEXT;
        else if constexpr (std::is_same_v<P, int>) return XMLType::INT;
        else if constexpr (std::is_same_v<P, double>) return XMLType::DOUBLE;
        else if constexpr (std::is_same_v<P, float>) return XMLType::FLOAT;
        else if constexpr (std::is_same_v<P, bool>) return XMLType::BOOLEAN;
        else if constexpr (std::is_same_v<P, long long>) return XMLType::LONG;
        else return XMLType::OTHER;
    }
    static std::string typeName(XMLType type);

private:
    explicit XMLClass(std::string name) : name(std::move(name)) {}
    static XMLClass& add(const std::string& name);

    std::string name;
    const XMLClass* base = nullptr;
    std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)> toBase;
    std::function<std::shared_ptr<void>()> factory;
    std::vector<Operation> operations;
    std::vector<Field> fields;
    Text nameSetter;
    Text contentSetter;
};

template <class T>
XMLClass& XMLClass::define(const std::string& name) {
    return add(name);
}

template <class T, class Base>
XMLClass& XMLClass::define(const std::string& name, const XMLClass& base) {
    XMLClass& c = add(name);
    c.base = &base;
    c.toBase = [](const std::shared_ptr<void>& p) {
        return std::static_pointer_cast<void>(std::static_pointer_cast<Base>(std::static_pointer_cast<T>(p)));
    };
    return c;
}

template <class T>
XMLClass& XMLClass::constructor() {
    factory = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    return *this;
}

template <class T, class V>
XMLClass& XMLClass::setter(const std::string& operation, void (T::*method)(V)) {
    using P = std::remove_cvref_t<V>;
    Operation op;
    op.name = operation;
    op.type = typeOf<V>();
    op.typeName = typeName(op.type);
    if constexpr (typeOf<V>() != XMLType::OTHER) {
        op.invoke = [method](void* o, const XMLValue& v) { (static_cast<T*>(o)->*method)(std::get<P>(v)); };
    }
    operations.push_back(std::move(op));
    return *this;
}

template <class T, class V>
XMLClass& XMLClass::field(const std::string& field, V T::*member) {
    static_assert(typeOf<V>() != XMLType::OTHER, "only numbers, booleans and text can be fields");
    fields.push_back({field, typeOf<V>(), [member](void* o, const XMLValue& v) { static_cast<T*>(o)->*member = std::get<V>(v); }});
    return *this;
}

template <class T, class C>
XMLClass& XMLClass::adder(const std::string& operation, const XMLClass& accepted,
                          void (T::*method)(std::shared_ptr<C>)) {
    Operation op;
    op.name = operation;
    op.accepts = &accepted;
    op.add = [method](void* o, const std::shared_ptr<void>& child) {
        (static_cast<T*>(o)->*method)(std::static_pointer_cast<C>(child));
    };
    operations.push_back(std::move(op));
    return *this;
}

template <class T>
XMLClass& XMLClass::elementName(void (T::*method)(const std::string&)) {
    nameSetter = [method](void* o, const std::string& v) { (static_cast<T*>(o)->*method)(v); };
    return *this;
}

template <class T>
XMLClass& XMLClass::elementContent(void (T::*method)(const std::string&)) {
    contentSetter = [method](void* o, const std::string& v) { (static_cast<T*>(o)->*method)(v); };
    return *this;
}

}  // namespace tavix
