#pragma once
// What the stream reader makes of a saved file: records linked as the stream links them. The reader
// owns every record; the owners of the saved files turn them into their own objects.
#include <cstdint>
#include <string>
#include <vector>

#include "kx/data/persist/StreamClass.h"

namespace kx {

struct StreamRecord;

/// A class descriptor as the stream gave it: its fields in the stream's order.
struct ReadClass {
    const StreamClass* known = nullptr;
    uint8_t flags = 0;
    std::vector<StreamField> fields;
    const ReadClass* super = nullptr;
};

/// A field value: a primitive (integer or real by its code) or a record (null for none).
struct StreamValue {
    char code = 0;
    int64_t integer = 0;
    double real = 0;
    const StreamRecord* record = nullptr;
};

/// One item of a class's extra data: a block of bytes or a record.
struct ExtraItem {
    bool isBlock = false;
    std::vector<uint8_t> block;
    const StreamRecord* record = nullptr;
};

struct ClassData {
    const ReadClass* cls = nullptr;
    std::vector<StreamValue> values;  // one per field of cls, in its order
    std::vector<ExtraItem> extra;
};

struct StreamRecord {
    enum Kind { OBJECT, STRING, ARRAY };

    Kind kind = OBJECT;
    const ReadClass* cls = nullptr;  // objects and arrays
    std::string text;                // strings
    std::vector<ClassData> data;     // objects: from the topmost superclass down
    std::vector<const StreamRecord*> elements;  // arrays

    bool isObjectOf(const StreamClass& c) const { return kind == OBJECT && cls && cls->known == &c; }
    bool isArrayOf(const StreamClass& c) const { return kind == ARRAY && cls && cls->known == &c; }

    /// The data of class `c` in this object's chain; throws StreamFormatException when absent.
    const ClassData& dataOf(const StreamClass& c) const;
    /// The value of field `name` of class `c`, which must have type code `code`; throws when absent.
    const StreamValue& field(const StreamClass& c, const std::string& name, char code) const;
    int32_t intField(const StreamClass& c, const std::string& name) const;
    bool booleanField(const StreamClass& c, const std::string& name) const;
    float floatField(const StreamClass& c, const std::string& name) const;
    double doubleField(const StreamClass& c, const std::string& name) const;
    /// A string field that must hold a string.
    const std::string& stringField(const StreamClass& c, const std::string& name) const;
    /// An object or array field; null for none.
    const StreamRecord* recordField(const StreamClass& c, const std::string& name, char code = 'L') const;
};

/// Reads a class's extra data the way the class wrote it: ints from the blocks, records in turn.
class ExtraDataCursor {
public:
    explicit ExtraDataCursor(const ClassData& data) : items_(data.extra) {}
    int32_t readInt();
    /// The next record (null for none); fails when unread block bytes or nothing stand before it.
    const StreamRecord* readRecord();

private:
    const std::vector<ExtraItem>& items_;
    std::size_t item_ = 0;
    std::size_t offset_ = 0;
};

}  // namespace kx
