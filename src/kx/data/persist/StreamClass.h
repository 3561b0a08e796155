#pragma once
// The class descriptors of the saved files: names, serial numbers, flags and fields exactly as stored.
#include <cstdint>
#include <string>
#include <vector>

namespace kx {

/// One field of a stored class: its type code, its name and, for object and array fields, its type string.
struct StreamField {
    char code;
    std::string name;
    std::string type;

    bool isPrimitive() const { return code != 'L' && code != '['; }
};

struct StreamClass {
    std::string name;
    uint64_t serial;
    uint8_t flags;
    std::vector<StreamField> fields;  // in stream order
    const StreamClass* super;         // null when no superclass is described

    /// Saved by its fields.
    static constexpr uint8_t SERIALIZABLE = 0x02;
    /// Saved by its fields, then extra data ending with an end-of-block tag.
    static constexpr uint8_t WRITES_EXTRA = 0x03;

    bool isArray() const { return !name.empty() && name[0] == '['; }
    bool hasExtraData() const { return flags == WRITES_EXTRA; }

    /// The classes the saved files may hold.
    static const StreamClass& option();
    static const StreamClass& score();
    static const StreamClass& profile();
    static const StreamClass& arrayList();
    static const StreamClass& vector();
    static const StreamClass& objectArray();
    static const StreamClass& integer();
    static const StreamClass& number();
    /// The known class of that name, or null.
    static const StreamClass* byName(const std::string& name);
    static const std::vector<const StreamClass*>& all();
};

}  // namespace kx
