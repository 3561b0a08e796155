/*
 * Parses a stored stream into StreamRecord and ReadClass objects kept in deques, so the pointers
 * handed out stay valid as more are appended. readTop checks the header and calls readContent,
 * which dispatches on the tag byte. Each new descriptor, object, string and array takes the next
 * slot in handles_ in the order it appears, so back-references resolve by position. A descriptor
 * must match a known StreamClass by name, serial, flags and superclass chain. Nesting depth is
 * passed down and checked against MAX_DEPTH to bound recursion.
 */
#include "kx/data/persist/ObjectStreamReader.h"

#include <algorithm>
#include <bit>

#include "kx/data/persist/ModifiedUtf8.h"
#include "kx/data/persist/ObjectStreamWriter.h"
#include "kx/data/persist/StreamFormatException.h"

namespace kx {

namespace {
using W = ObjectStreamWriter;

// Gives uppercase hexadecimal without padding, for error messages; 0x7E0003 gives 7E0003, and 0
// gives 0 because the loop body runs once.
std::string hex(unsigned v) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), digits[v % 16]);
        v /= 16;
    } while (v);
    return s;
}
}  // namespace

ObjectStreamReader::ObjectStreamReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

// Reports the current position; readContent and readClassDesc step pos_ back first, so the message
// points at the offending tag.
void ObjectStreamReader::fail(const std::string& what) const {
    throw StreamFormatException(what + " at byte " + std::to_string(pos_));
}

void ObjectStreamReader::checkDepth(int depth) const {
    if (depth > MAX_DEPTH) fail("records nested too deeply");
}

// The integer reads are built from this, so running past size_ fails instead of reading beyond the
// buffer.
uint8_t ObjectStreamReader::readByte() {
    if (pos_ >= size_) fail("stream ends early");
    return data_[pos_++];
}

// Big-endian: bytes 01 02 give 0x0102.
uint16_t ObjectStreamReader::readUnsignedShort() {
    uint16_t hi = readByte();
    return uint16_t((hi << 8) | readByte());
}

uint32_t ObjectStreamReader::readUnsignedInt() {
    uint32_t hi = readUnsignedShort();
    return (hi << 16) | readUnsignedShort();
}

uint64_t ObjectStreamReader::readUnsignedLong() {
    uint64_t hi = readUnsignedInt();
    return (hi << 32) | readUnsignedInt();
}

// A two-byte length, then that many stored bytes; the length is checked against what is left
// before decode sees them.
std::string ObjectStreamReader::readUtf() {
    std::size_t length = readUnsignedShort();
    if (length > remaining()) fail("string longer than the stream");
    std::string text = ModifiedUtf8::decode(data_ + pos_, length);
    pos_ += length;
    return text;
}

const StreamRecord* ObjectStreamReader::readTop() {
    static const uint8_t header[4] = {0xAC, 0xED, 0x00, 0x05};
    for (uint8_t expected : header) {
        if (readByte() != expected) fail("not a saved-object stream of version 5");
    }
    return readContent(0);
}

// Handles count from BASE_HANDLE in registration order, so 0x7E0002 is handles_[2]. The lower
// bound is tested first so the unsigned subtraction cannot wrap. A handle must name the kind asked
// for: a class descriptor when wantClass is set, otherwise an object, string or array.
const StreamRecord* ObjectStreamReader::readReference(bool wantClass, const ReadClass** cls) {
    uint32_t handle = readUnsignedInt();
    if (handle < uint32_t(W::BASE_HANDLE) || handle - uint32_t(W::BASE_HANDLE) >= handles_.size())
        fail("unknown handle " + hex(handle));
    const Handle& h = handles_[handle - uint32_t(W::BASE_HANDLE)];
    if (wantClass) {
        if (!h.cls) fail("handle " + hex(handle) + " is no class descriptor");
        *cls = h.cls;
        return nullptr;
    }
    if (!h.record) fail("handle " + hex(handle) + " is no object");
    return h.record;
}

// Accepts only the tags allowed where a value is expected; TC_NULL yields a null pointer.
const StreamRecord* ObjectStreamReader::readContent(int depth) {
    checkDepth(depth);
    uint8_t tag = readByte();
    switch (tag) {
        case W::TC_NULL:
            return nullptr;
        case W::TC_REFERENCE:
            return readReference(false, nullptr);
        case W::TC_OBJECT:
            return readNewObject(depth);
        case W::TC_STRING:
            return readNewString();
        case W::TC_ARRAY:
            return readNewArray(depth);
        default:
            --pos_;
            fail("unexpected tag " + hex(tag));
    }
}

// A descriptor position accepts null, a reference to an earlier descriptor, or a new one.
const ReadClass* ObjectStreamReader::readClassDesc(int depth) {
    checkDepth(depth);
    uint8_t tag = readByte();
    switch (tag) {
        case W::TC_NULL:
            return nullptr;
        case W::TC_REFERENCE: {
            const ReadClass* cls = nullptr;
            readReference(true, &cls);
            return cls;
        }
        case W::TC_CLASSDESC:
            return readNewClassDesc(depth);
        default:
            --pos_;
            fail("unexpected tag " + hex(tag) + " for a class descriptor");
    }
}

// The descriptor takes its handle before its name and fields are read, because type strings inside
// it get later handles; the writer allocates handles in the same order.
const ReadClass* ObjectStreamReader::readNewClassDesc(int depth) {
    ReadClass& cls = classes_.emplace_back();
    handles_.push_back({&cls, nullptr});
    std::string name = readUtf();
    cls.known = StreamClass::byName(name);
    if (!cls.known) fail("unknown class " + name);
    if (readUnsignedLong() != cls.known->serial) fail("serial number of " + name + " differs");
    cls.flags = readByte();
    if (cls.flags != cls.known->flags) fail("flags of " + name + " differ");
    // The count is read as a signed short, so values from 0x8000 up are refused.
    int16_t count = int16_t(readUnsignedShort());
    if (count < 0) fail("negative field count");
    for (int i = 0; i < count; ++i) {
        StreamField field{char(readByte()), "", ""};
        // Only the type codes in this string are accepted; a field that is not primitive is
        // followed by its type as a string record.
        if (std::string("BCDFIJSZL[").find(field.code) == std::string::npos) fail("unknown field type code");
        field.name = readUtf();
        if (!field.isPrimitive()) {
            // The type may be a new string or a reference to one read earlier, since readContent
            // accepts both.
            const StreamRecord* type = readContent(depth + 1);
            if (!type || type->kind != StreamRecord::STRING) fail("field type is no string");
            field.type = type->text;
        }
        cls.fields.push_back(std::move(field));
    }
    if (readByte() != W::TC_ENDBLOCKDATA) fail("class annotation of " + name + " is not empty");
    // Superclass descriptors recurse until a null tag ends the chain.
    cls.super = readClassDesc(depth + 1);
    // The chain must be the one the class has; this also rules out a descriptor that is its own ancestor.
    if ((cls.super ? cls.super->known : nullptr) != cls.known->super) fail("superclass of " + name + " differs");
    return &cls;
}

StreamValue ObjectStreamReader::readPrimitive(char code) {
    StreamValue v;
    v.code = code;
    switch (code) {
        case 'B': v.integer = int8_t(readByte()); break;
        case 'Z': v.integer = readByte() != 0; break;
        case 'C': v.integer = readUnsignedShort(); break;
        case 'S': v.integer = int16_t(readUnsignedShort()); break;
        case 'I': v.integer = int32_t(readUnsignedInt()); break;
        case 'J': v.integer = int64_t(readUnsignedLong()); break;
        case 'F': v.real = std::bit_cast<float>(readUnsignedInt()); break;
        case 'D': v.real = std::bit_cast<double>(readUnsignedLong()); break;
    }
    return v;
}

// The object's handle is registered after its descriptor, matching beginObject. Class data is read
// from the topmost superclass down.
const StreamRecord* ObjectStreamReader::readNewObject(int depth) {
    const ReadClass* cls = readClassDesc(depth + 1);
    if (!cls) fail("object without a class");
    if (cls->known->isArray()) fail("array class used for an object");
    StreamRecord& rec = records_.emplace_back();
    rec.kind = StreamRecord::OBJECT;
    rec.cls = cls;
    handles_.push_back({nullptr, &rec});
    std::vector<const ReadClass*> chain;
    for (const ReadClass* c = cls; c; c = c->super) chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    for (const ReadClass* c : chain) {
        ClassData& data = rec.data.emplace_back();
        data.cls = c;
        // Values are sized to the field list so that index i matches field i; primitives are read
        // before object fields, each group in declared order.
        data.values.resize(c->fields.size());
        for (std::size_t i = 0; i < c->fields.size(); ++i) {
            if (c->fields[i].isPrimitive()) data.values[i] = readPrimitive(c->fields[i].code);
        }
        for (std::size_t i = 0; i < c->fields.size(); ++i) {
            if (c->fields[i].isPrimitive()) continue;
            data.values[i].code = c->fields[i].code;
            data.values[i].record = readContent(depth + 1);
        }
        // When the known class says so, its data ends with extra items up to an end marker.
        if (c->known->hasExtraData()) readExtraData(data, depth + 1);
    }
    return &rec;
}

// Reads items until TC_ENDBLOCKDATA. A TC_BLOCKDATA item carries a one-byte length (0..255) of raw
// bytes; any other tag is put back and read as a content record.
void ObjectStreamReader::readExtraData(ClassData& data, int depth) {
    for (;;) {
        uint8_t tag = readByte();
        if (tag == W::TC_ENDBLOCKDATA) return;
        ExtraItem& item = data.extra.emplace_back();
        if (tag == W::TC_BLOCKDATA) {
            std::size_t length = readByte();
            if (length > remaining()) fail("block longer than the stream");
            item.isBlock = true;
            item.block.assign(data_ + pos_, data_ + pos_ + length);
            pos_ += length;
        } else {
            --pos_;
            item.record = readContent(depth);
        }
    }
}

// The string takes its handle before its text is read, so later references can point at it.
const StreamRecord* ObjectStreamReader::readNewString() {
    StreamRecord& rec = records_.emplace_back();
    rec.kind = StreamRecord::STRING;
    handles_.push_back({nullptr, &rec});
    rec.text = readUtf();
    return &rec;
}

const StreamRecord* ObjectStreamReader::readNewArray(int depth) {
    const ReadClass* cls = readClassDesc(depth + 1);
    if (!cls || !cls->known->isArray()) fail("array without an array class");
    StreamRecord& rec = records_.emplace_back();
    rec.kind = StreamRecord::ARRAY;
    rec.cls = cls;
    handles_.push_back({nullptr, &rec});
    // A count read as negative (from 0x80000000 up) is refused.
    int32_t count = int32_t(readUnsignedInt());
    if (count < 0) fail("negative array length");
    // Every element takes at least one byte, so the bytes left bound the storage.
    rec.elements.reserve(std::min<std::size_t>(std::size_t(count), remaining()));
    for (int32_t i = 0; i < count; ++i) rec.elements.push_back(readContent(depth + 1));
    return &rec;
}

}  // namespace kx
