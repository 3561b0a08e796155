/*
 * Builds a stream in out_, big-endian, in the layout ObjectStreamReader expects. Each new
 * descriptor, string, object and array takes the next handle from nextHandle_ in write order.
 * shared_ maps descriptor addresses and caller-given object identities to handles, and
 * typeStrings_ maps type text to handles, so repeats are written as TC_REFERENCE records. Callers
 * start a record with beginObject or beginArray and then write its values themselves.
 */
#include "kx/data/persist/ObjectStreamWriter.h"

#include <bit>

#include "kx/data/persist/ModifiedUtf8.h"
#include "kx/data/persist/StreamFormatException.h"

namespace kx {

ObjectStreamWriter::ObjectStreamWriter() { out_ = {0xAC, 0xED, 0x00, 0x05}; }

// Shifting the value as uint16_t keeps the shift unsigned; -2 is written FF FE.
void ObjectStreamWriter::writeShort(int16_t v) {
    out_.push_back(uint8_t(uint16_t(v) >> 8));
    out_.push_back(uint8_t(v));
}

void ObjectStreamWriter::writeInt(int32_t v) {
    uint32_t u = uint32_t(v);
    for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(uint8_t(u >> shift));
}

void ObjectStreamWriter::writeLong(int64_t v) {
    uint64_t u = uint64_t(v);
    for (int shift = 56; shift >= 0; shift -= 8) out_.push_back(uint8_t(u >> shift));
}

void ObjectStreamWriter::writeFloat(float v) { writeInt(std::bit_cast<int32_t>(v)); }

void ObjectStreamWriter::writeDouble(double v) { writeLong(std::bit_cast<int64_t>(v)); }

// Writes a four-byte block, so 7 gives 77 04 00 00 00 07.
void ObjectStreamWriter::writeBlockInt(int32_t v) {
    out_.push_back(TC_BLOCKDATA);
    out_.push_back(4);
    writeInt(v);
}

// The limit applies after encoding, because NUL grows to two bytes and a four-byte character to
// six.
void ObjectStreamWriter::writeUtf(const std::string& text) {
    std::string stored = ModifiedUtf8::encode(text);
    if (stored.size() > 0xFFFF) throw StreamFormatException("encoded string too long: " + std::to_string(stored.size()) + " bytes");
    writeShort(int16_t(uint16_t(stored.size())));
    out_.insert(out_.end(), stored.begin(), stored.end());
}

void ObjectStreamWriter::writeHandleReference(int32_t handle) {
    out_.push_back(TC_REFERENCE);
    writeInt(handle);
}

bool ObjectStreamWriter::writeReferenceIfSeen(const void* identity) {
    auto it = shared_.find(identity);
    if (it == shared_.end()) return false;
    writeHandleReference(it->second);
    return true;
}

void ObjectStreamWriter::writeString(const std::string& text) {
    out_.push_back(TC_STRING);
    newHandle();
    writeUtf(text);
}

// Unlike writeString, type strings are shared by text within the stream, so each distinct type
// text takes only one handle.
void ObjectStreamWriter::writeTypeString(const std::string& text) {
    auto it = typeStrings_.find(text);
    if (it != typeStrings_.end()) {
        writeHandleReference(it->second);
        return;
    }
    out_.push_back(TC_STRING);
    typeStrings_[text] = newHandle();
    writeUtf(text);
}

// Writes the handle, then the name, serial, flags and fields, then an empty annotation, then the
// superclass chain recursively until null.
void ObjectStreamWriter::writeClassDesc(const StreamClass* cls) {
    if (!cls) {
        writeNull();
        return;
    }
    if (writeReferenceIfSeen(cls)) return;
    out_.push_back(TC_CLASSDESC);
    shared_[cls] = newHandle();
    writeUtf(cls->name);
    writeLong(int64_t(cls->serial));
    out_.push_back(cls->flags);
    writeShort(int16_t(cls->fields.size()));
    for (const auto& field : cls->fields) {
        out_.push_back(uint8_t(field.code));
        writeUtf(field.name);
        if (!field.isPrimitive()) writeTypeString(field.type);
    }
    writeEndBlock();  // no class annotation
    writeClassDesc(cls->super);
}

// The object's handle comes after its descriptor's, matching readNewObject; with a null identity
// the object can never be referenced later.
void ObjectStreamWriter::beginObject(const StreamClass& cls, const void* identity) {
    out_.push_back(TC_OBJECT);
    writeClassDesc(&cls);
    int32_t handle = newHandle();
    if (identity) shared_[identity] = handle;
}

// Arrays take a handle but are not entered in shared_, so the writer never refers back to them.
void ObjectStreamWriter::beginArray(const StreamClass& cls, int32_t length) {
    out_.push_back(TC_ARRAY);
    writeClassDesc(&cls);
    newHandle();
    writeInt(length);
}

}  // namespace kx
