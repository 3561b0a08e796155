#pragma once
// Writes one saved-object stream: the header, then records with handles counted from 0x7E0000.
// Descriptors and type strings are written once per stream and referenced afterwards; objects are
// shared by the identity the caller gives them.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "kx/data/persist/StreamClass.h"

namespace kx {

class ObjectStreamWriter {
public:
    static constexpr uint8_t TC_NULL = 0x70;
    static constexpr uint8_t TC_REFERENCE = 0x71;
    static constexpr uint8_t TC_CLASSDESC = 0x72;
    static constexpr uint8_t TC_OBJECT = 0x73;
    static constexpr uint8_t TC_STRING = 0x74;
    static constexpr uint8_t TC_ARRAY = 0x75;
    static constexpr uint8_t TC_BLOCKDATA = 0x77;
    static constexpr uint8_t TC_ENDBLOCKDATA = 0x78;
    static constexpr int32_t BASE_HANDLE = 0x7E0000;

    /// Starts the stream with its magic and version.
    ObjectStreamWriter();

    const std::vector<uint8_t>& bytes() const { return out_; }

    void writeNull() { out_.push_back(TC_NULL); }
    /// Writes a back-reference when `identity` was written before and answers whether it did.
    bool writeReferenceIfSeen(const void* identity);
    /// A new object of class `cls`: the tag, the descriptor chain, then the object's handle.
    /// The caller writes the class data next.
    void beginObject(const StreamClass& cls, const void* identity = nullptr);
    /// A new array of class `cls` with `length` elements; the caller writes the elements next.
    void beginArray(const StreamClass& cls, int32_t length);
    /// A new string record (never shared with an earlier string of equal text).
    void writeString(const std::string& text);

    void writeBoolean(bool v) { out_.push_back(v ? 1 : 0); }
    void writeShort(int16_t v);
    void writeInt(int32_t v);
    void writeLong(int64_t v);
    void writeFloat(float v);
    void writeDouble(double v);
    /// Extra data of a class: one block holding an int.
    void writeBlockInt(int32_t v);
    void writeEndBlock() { out_.push_back(TC_ENDBLOCKDATA); }

private:
    void writeClassDesc(const StreamClass* cls);
    void writeUtf(const std::string& text);
    void writeTypeString(const std::string& text);
    int32_t newHandle() { return nextHandle_++; }
    void writeHandleReference(int32_t handle);

    std::vector<uint8_t> out_;
    int32_t nextHandle_ = BASE_HANDLE;
    std::unordered_map<const void*, int32_t> shared_;
    std::unordered_map<std::string, int32_t> typeStrings_;
};

}  // namespace kx
