#pragma once
// The container records shared by the saved files: lists, vectors of numbers and the numbers.
#include <memory>
#include <unordered_map>
#include <vector>

#include "kx/data/persist/ObjectStreamWriter.h"
#include "kx/data/persist/SavedList.h"
#include "kx/data/persist/SavedVector.h"
#include "kx/data/persist/StreamFormatException.h"
#include "kx/data/persist/StreamRecord.h"

namespace kx {

class SavedObjects {
public:
    /// Number records already read, so that every use of one record yields the same instance.
    using IntegerTable = std::unordered_map<const StreamRecord*, std::shared_ptr<const Integer>>;

    /// A list: its size, a block with its capacity, its items, the end of its extra data.
    template <class T, class WriteItem>
    static void writeList(ObjectStreamWriter& out, const SavedList<T>& list, WriteItem writeItem) {
        out.beginObject(StreamClass::arrayList());
        out.writeInt(int32_t(list.size()));
        out.writeBlockInt(list.capacity());
        for (const T& item : list.items()) writeItem(out, item);
        out.writeEndBlock();
    }

    /// A list record; `readItem` turns each element record into an item.
    template <class T, class ReadItem>
    static SavedList<T> readList(const StreamRecord* record, ReadItem readItem) {
        if (!record || !record->isObjectOf(StreamClass::arrayList())) throw StreamFormatException("not a list");
        int32_t size = record->intField(StreamClass::arrayList(), "size");
        ExtraDataCursor extra(record->dataOf(StreamClass::arrayList()));
        int32_t capacity = extra.readInt();
        if (size < 0 || capacity < size) throw StreamFormatException("list size does not fit its capacity");
        std::vector<T> items;
        for (int32_t i = 0; i < size; ++i) items.push_back(readItem(extra.readRecord()));
        return SavedList<T>(std::move(items), capacity);
    }

    /// A vector with its own array as long as its capacity; numbers already written become references.
    static void writeVector(ObjectStreamWriter& out, const SavedVector& vector);
    static SavedVector readVector(const StreamRecord* record, IntegerTable& integers);
};

}  // namespace kx
