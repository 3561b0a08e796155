/*
 * Field values of a read record are looked up by class, name and type code, and a class's extra
 * data is walked item by item. Lookups search the fields of the descriptor as it was read, so a
 * value is found whatever order the stream gave its fields in. Every miss or wrong type throws
 * StreamFormatException instead of returning a default.
 */
#include "kx/data/persist/StreamRecord.h"

#include "kx/data/persist/StreamFormatException.h"

namespace kx {

const ClassData& StreamRecord::dataOf(const StreamClass& c) const {
    for (const auto& d : data) {
        // Compares against the address of the known descriptor; a class the stream described but
        // the game does not know has a null known and never matches.
        if (d.cls->known == &c) return d;
    }
    throw StreamFormatException("no data of class " + c.name);
}

const StreamValue& StreamRecord::field(const StreamClass& c, const std::string& name, char code) const {
    const ClassData& d = dataOf(c);
    for (std::size_t i = 0; i < d.cls->fields.size(); ++i) {
        const StreamField& f = d.cls->fields[i];
        // The index i is valid in values because values holds one entry for each field of the read
        // class, in the same order.
        if (f.name == name && f.code == code) return d.values[i];
    }
    throw StreamFormatException("missing field " + name + " of " + c.name);
}

int32_t StreamRecord::intField(const StreamClass& c, const std::string& name) const {
    // The stream keeps ints widened to 64 bits; this narrows them back.
    return int32_t(field(c, name, 'I').integer);
}

bool StreamRecord::booleanField(const StreamClass& c, const std::string& name) const {
    return field(c, name, 'Z').integer != 0;
}

float StreamRecord::floatField(const StreamClass& c, const std::string& name) const {
    return float(field(c, name, 'F').real);
}

double StreamRecord::doubleField(const StreamClass& c, const std::string& name) const {
    return field(c, name, 'D').real;
}

const std::string& StreamRecord::stringField(const StreamClass& c, const std::string& name) const {
    const StreamRecord* r = recordField(c, name);
    // A null reference counts as no string, so a missing name fails here and never reaches the
    // caller as empty text.
    if (!r || r->kind != STRING) throw StreamFormatException("field " + name + " of " + c.name + " is no string");
    return r->text;
}

const StreamRecord* StreamRecord::recordField(const StreamClass& c, const std::string& name, char code) const {
    return field(c, name, code).record;
}

// Builds the int big-endian from four bytes, which may straddle blocks: for example, bytes 00 00
// in one block and 01 02 in the next give 258. Exhausted or empty blocks are skipped; a record
// before the fourth byte is an error.
int32_t ExtraDataCursor::readInt() {
    uint32_t v = 0;
    for (int n = 0; n < 4; ++n) {
        while (item_ < items_.size() && items_[item_].isBlock && offset_ >= items_[item_].block.size()) {
            ++item_;
            offset_ = 0;
        }
        if (item_ >= items_.size() || !items_[item_].isBlock) throw StreamFormatException("extra data ends early");
        v = (v << 8) | items_[item_].block[offset_++];
    }
    return int32_t(v);
}

const StreamRecord* ExtraDataCursor::readRecord() {
    // Exhausted blocks are skipped, but bytes left in a block mean the reader is out of step with
    // the data the class wrote.
    while (item_ < items_.size() && items_[item_].isBlock) {
        if (offset_ < items_[item_].block.size()) throw StreamFormatException("unread block data before a record");
        ++item_;
        offset_ = 0;
    }
    if (item_ >= items_.size()) throw StreamFormatException("extra data ends early");
    // The record may be null when the stream held none.
    return items_[item_++].record;
}

}  // namespace kx
