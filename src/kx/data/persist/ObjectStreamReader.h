#pragma once
// Reads one saved-object stream, driven by the class descriptors it carries. Only the classes of the
// saved files are accepted, each with its serial number; every count is checked against the bytes
// that are left, so a damaged file fails with StreamFormatException and never sizes anything.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "kx/data/persist/StreamRecord.h"

namespace kx {

class ObjectStreamReader {
public:
    /// Reads from `data`, which must outlive the reader.
    ObjectStreamReader(const uint8_t* data, std::size_t size);
    ObjectStreamReader(const ObjectStreamReader&) = delete;
    ObjectStreamReader& operator=(const ObjectStreamReader&) = delete;

    /// The header, then the first content record (null for none). Bytes after it are not read.
    /// The records live as long as the reader.
    const StreamRecord* readTop();

    /// Nesting deeper than this is refused (the saved files nest five deep).
    static constexpr int MAX_DEPTH = 32;

private:
    struct Handle {
        const ReadClass* cls = nullptr;
        const StreamRecord* record = nullptr;
    };

    uint8_t readByte();
    uint16_t readUnsignedShort();
    uint32_t readUnsignedInt();
    uint64_t readUnsignedLong();
    std::string readUtf();
    std::size_t remaining() const { return size_ - pos_; }
    [[noreturn]] void fail(const std::string& what) const;

    const StreamRecord* readContent(int depth);
    const StreamRecord* readReference(bool wantClass, const ReadClass** cls);
    const ReadClass* readClassDesc(int depth);
    const ReadClass* readNewClassDesc(int depth);
    const StreamRecord* readNewObject(int depth);
    const StreamRecord* readNewString();
    const StreamRecord* readNewArray(int depth);
    StreamValue readPrimitive(char code);
    void readExtraData(ClassData& data, int depth);
    void checkDepth(int depth) const;

    const uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::deque<StreamRecord> records_;
    std::deque<ReadClass> classes_;
    std::vector<Handle> handles_;
};

}  // namespace kx
