/*
 * Writes and reads a vector of shared integers as capacityIncrement, elementCount and an object
 * array as long as the capacity. Reading checks that the count fits the array and keeps one
 * Integer per element record through the IntegerTable.
 */
#include "kx/data/persist/SavedObjects.h"

namespace kx {

void SavedObjects::writeVector(ObjectStreamWriter& out, const SavedVector& vector) {
    out.beginObject(StreamClass::vector());
    out.writeInt(vector.capacityIncrement());
    out.writeInt(int32_t(vector.size()));
    out.beginArray(StreamClass::objectArray(), vector.capacity());
    for (const auto& number : vector.elements()) {
        // A number already written goes out as a reference, so elements sharing one Integer read
        // back as one instance.
        if (out.writeReferenceIfSeen(number.get())) continue;
        out.beginObject(StreamClass::integer(), number.get());
        out.writeInt(number->value);
    }
    // Size 3 with capacity 10 writes 7 nulls, so the array's length carries the capacity.
    for (int32_t i = int32_t(vector.size()); i < vector.capacity(); ++i) out.writeNull();
    out.writeEndBlock();
}

SavedVector SavedObjects::readVector(const StreamRecord* record, IntegerTable& integers) {
    const StreamClass& cls = StreamClass::vector();
    if (!record || !record->isObjectOf(cls)) throw StreamFormatException("not a vector");
    int32_t increment = record->intField(cls, "capacityIncrement");
    int32_t count = record->intField(cls, "elementCount");
    const StreamRecord* array = record->recordField(cls, "elementData", '[');
    if (!array || !array->isArrayOf(StreamClass::objectArray())) throw StreamFormatException("vector without its array");
    // Count 3 in an array of 10 passes and the 7 trailing slots are ignored; count 11 throws.
    if (count < 0 || std::size_t(count) > array->elements.size())
        throw StreamFormatException("vector count does not fit its array");
    std::vector<std::shared_ptr<const Integer>> numbers;
    numbers.reserve(std::size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const StreamRecord* element = array->elements[std::size_t(i)];
        if (!element || !element->isObjectOf(StreamClass::integer())) throw StreamFormatException("vector element is no number");
        // The first lookup inserts an empty pointer, filled on the next line.
        auto& number = integers[element];
        if (!number) number = std::make_shared<const Integer>(element->intField(StreamClass::integer(), "value"));
        numbers.push_back(number);
    }
    // The capacity is the array's length, not the count.
    return SavedVector(std::move(numbers), int32_t(array->elements.size()), increment);
}

}  // namespace kx
