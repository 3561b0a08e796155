// The saved files byte for byte, and what the reader accepts and refuses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "kx/data/persist/ModifiedUtf8.h"
#include "kx/data/persist/ObjectStreamReader.h"
#include "kx/data/persist/StreamFormatException.h"
#include "kx/data/persist/WorkedExamples.h"
#include "kx/data/persist/options/Options.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/data/persist/scores/Scores.h"
#include "support/Thrown.h"

namespace {

using ::testing::HasSubstr;

using namespace kx;
using Bytes = std::vector<uint8_t>;

// Tests the saved-object stream behind the options, scores and profiles files. Writing known
// contents must match assembled reference layouts byte for byte, and reading then writing a file
// again must keep its bytes. The reader must refuse damaged, cut or oversized input with a
// StreamFormatException that says what is wrong. writeWith and readWith drive an owner's static
// write or read function through ObjectStreamWriter and ObjectStreamReader::readTop, and rewrite
// chains the two for one file kind. Further tests pin the capacity growth of SavedList and
// SavedVector and the modified UTF-8 text form.
template <class T>
Bytes writeWith(void (*write)(ObjectStreamWriter&, const T&), const T& value) {
    ObjectStreamWriter out;
    write(out, value);
    return out.bytes();
}

template <class T>
T readWith(T (*read)(const StreamRecord*), const Bytes& bytes) {
    // Reads the single top-level record and hands it to the owner's read function, which builds
    // the value or throws StreamFormatException.
    ObjectStreamReader reader(bytes.data(), bytes.size());
    return read(reader.readTop());
}

SavedList<Score> defaultScores() {
    SavedList<Score> list;
    list.add(Score("Tobbel", 750000, "07:35:08", 5));
    list.add(Score("Crumpet", 500000, "05:15:16", 1));
    list.add(Score("Fizzwick", 250000, "03:20:45", 6));
    return list;
}

// One profile named Pip with character 3: the contents from which newProfileFile is written.
SavedList<Profile> onePip() {
    SavedList<Profile> list;
    list.add(Profile(0, "Pip", 3));
    return list;
}

// A stored file and the owner that reads it: 0 options, 1 scores, 2 profiles.
struct FileCase {
    const char* what;
    Bytes file;
    int kind;
};

// A file read and written again, as each owner does it.
Bytes rewrite(const Bytes& file, int kind) {
    // Any kind other than 0 or 1 is read as profiles.
    switch (kind) {
        case 0: return writeWith(&Options::write, readWith(&Options::read, file));
        case 1: return writeWith(&Scores::write, readWith(&Scores::read, file));
        default: return writeWith(&Profiles::write, readWith(&Profiles::read, file));
    }
}

TEST(ObjectStreamTest, WritesTheDefaultOptionsScoresAndProfilesFilesByteForByte) {
    // A default Option, the three default scores, an empty profile list and one Pip profile must
    // each give the matching reference file exactly.
    EXPECT_EQ(writeWith(&Options::write, Option()), kxtest::defaultOptionsFile());
    EXPECT_EQ(writeWith(&Scores::write, defaultScores()), kxtest::defaultScoresFile());
    EXPECT_EQ(writeWith(&Profiles::write, SavedList<Profile>()), kxtest::emptyProfilesFile());
    EXPECT_EQ(writeWith(&Profiles::write, onePip()), kxtest::newProfileFile());
    // The assembled layouts themselves are 139, 267, 58 and 1333 bytes long.
    EXPECT_EQ(kxtest::defaultOptionsFile().size(), 139u);
    EXPECT_EQ(kxtest::defaultScoresFile().size(), 267u);
    EXPECT_EQ(kxtest::emptyProfilesFile().size(), 58u);
    EXPECT_EQ(kxtest::newProfileFile().size(), 1333u);
}

TEST(ObjectStreamTest, ThirdDefaultScoreStartsAtE6) {
    // Only 0xE6 fits the 267-byte total; the entry is 73 71 00 7E 00 02 and the list ends at 0x10A.
    Bytes file = writeWith(&Scores::write, defaultScores());
    ASSERT_EQ(file.size(), 267u);
    // The same six bytes start the second score at 0xC3 and the third at 0xE6, 0x23 = 35 bytes
    // apart.
    EXPECT_EQ(Bytes(file.begin() + 0xC3, file.begin() + 0xC9), (Bytes{0x73, 0x71, 0x00, 0x7E, 0x00, 0x02}));
    EXPECT_EQ(Bytes(file.begin() + 0xE6, file.begin() + 0xEC), (Bytes{0x73, 0x71, 0x00, 0x7E, 0x00, 0x02}));
    // 0x10A = 266 is the last byte of the 267-byte file.
    EXPECT_EQ(file[0x10A], 0x78);
}

TEST(ObjectStreamTest, ReadingAndWritingAgainKeepsTheBytes) {
    const FileCase cases[] = {
        {"options", kxtest::defaultOptionsFile(), 0},
        {"scores", kxtest::defaultScoresFile(), 1},
        {"no profile", kxtest::emptyProfilesFile(), 2},
        {"new profile", kxtest::newProfileFile(), 2},
        // Another writer's separate number records stay separate, so the bytes stay too.
        {"separate numbers", kxtest::newProfileFile(true), 2},
    };
    for (const auto& c : cases) EXPECT_EQ(rewrite(c.file, c.kind), c.file) << c.what;
}

TEST(ObjectStreamTest, SeparateAndSharedNumberRecordsReadAlike) {
    auto shared = readWith(&Profiles::read, kxtest::newProfileFile());
    // The argument true gives the same profile with its number records stored separately instead
    // of shared.
    auto separate = readWith(&Profiles::read, kxtest::newProfileFile(true));
    ASSERT_EQ(shared.size(), 1u);
    ASSERT_EQ(separate.size(), 1u);
    // Profile::lists pairs each list's name with a member pointer, so every list of the profile is
    // compared without naming them one by one.
    for (const auto& [name, member] : Profile::lists()) {
        EXPECT_EQ((shared[0].*member).values(), (separate[0].*member).values()) << name;
        EXPECT_EQ((shared[0].*member).capacity(), 10) << name;
    }
    EXPECT_EQ(separate[0].lvlMatch3.values(), std::vector<int32_t>{0});
    EXPECT_EQ(separate[0].name, "Pip");
    EXPECT_EQ(separate[0].character, 3);
    // One record read once is one instance wherever it is used.
    EXPECT_EQ(shared[0].lvlEndur.elements()[0], shared[0].zonPuzzle.elements()[0]);
    EXPECT_NE(separate[0].lvlEndur.elements()[0], separate[0].zonPuzzle.elements()[0]);
}

TEST(ObjectStreamTest, ListAndVectorCapacitiesFollowTheirGrowthRules) {
    SavedList<int> list;
    std::vector<int32_t> listCapacities;
    SavedVector vector;
    std::vector<int32_t> vectorCapacities;
    for (int i = 0; i < 40; ++i) {
        list.add(i);
        vector.add(i % 100);
        if (listCapacities.empty() || listCapacities.back() != list.capacity()) listCapacities.push_back(list.capacity());
        if (vectorCapacities.empty() || vectorCapacities.back() != vector.capacity())
            vectorCapacities.push_back(vector.capacity());
    }
    // The list capacities fit cap * 3 / 2 + 1 (10 → 16 → 25 → 38 → 58), while the vector doubles
    // (10 → 20 → 40).
    EXPECT_EQ(listCapacities, (std::vector<int32_t>{10, 16, 25, 38, 58}));
    EXPECT_EQ(vectorCapacities, (std::vector<int32_t>{10, 20, 40}));
    list.removeAt(0);
    // Removing an element does not shrink the capacity.
    EXPECT_EQ(list.capacity(), 58);
}

TEST(ObjectStreamTest, AVectorNeverGrowsPastItsLimitWhateverStepItsFileGives) {
    // The case names put MAX at 2^21 = 2,097,152.
    constexpr int32_t MAX = SavedVector::MAX_CAPACITY;
    constexpr int32_t HUGE_STEP = std::numeric_limits<int32_t>::max();
    // Each vector starts full, gets one more element, and must reach grown. A positive step no
    // larger than the current capacity, and not passing MAX, is taken. Otherwise the capacity
    // doubles, held at MAX. An empty vector goes to 1, and one already above MAX grows by one.
    struct Case {
        const char* what;
        int32_t capacity;  // the vector is full
        int32_t increment;
        int32_t grown;
    } cases[] = {
        {"the game's own step doubles", 10, 0, 20},
        {"a small step from a file is taken", 10, 5, 15},
        {"a negative step doubles", 10, -3, 20},
        {"an empty array grows by one", 0, 0, 1},
        {"a step as large as the vector is taken", 10, 10, 20},
        {"a step past doubling doubles", 10, 11, 20},
        {"2,000,000 (within the limit) doubles", 10, 2000000, 20},
        {"2^21-1 doubles", 10, MAX - 1, 20},
        {"an empty array grows by one whatever the step", 0, 2000000, 1},
        {"70,000,000 is taken as the default", 10, 70000000, 20},
        {"2^31-1 is taken as the default", 10, HUGE_STEP, 20},
        {"a step that reaches the limit exactly is taken", MAX - 4, 4, MAX},
        {"a step past the limit doubles, held at the limit", MAX - 4, 8, MAX},
        {"doubling stops at the limit", MAX - 4, 0, MAX},
        {"a vector read larger than the limit grows by one", MAX + 3, HUGE_STEP, MAX + 4},
    };
    for (const Case& c : cases) {
        // capacity copies of the same Integer 1 fill the vector, so add(2) forces a growth.
        SavedVector vector(std::vector<std::shared_ptr<const Integer>>(std::size_t(c.capacity), Integer::valueOf(1)),
                           c.capacity, c.increment);
        vector.add(2);
        EXPECT_EQ(vector.capacity(), c.grown) << c.what;
        EXPECT_EQ(vector.capacityIncrement(), c.increment) << c.what << ": the file's step is written back as read";
        EXPECT_EQ(vector.size(), std::size_t(c.capacity) + 1) << c.what;
    }
}

TEST(ObjectStreamTest, ModifiedUtf8) {
    struct Case {
        std::string text;
        Bytes stored;
    } cases[] = {
        {"Pip", {'P', 'i', 'p'}},
        {std::string("a\0b", 3), {'a', 0xC0, 0x80, 'b'}},
        {"\xC3\xA9", {0xC3, 0xA9}},                                           // é
        {"\xE2\x82\xAC", {0xE2, 0x82, 0xAC}},                                 // €
        {"\xF0\x9F\x98\x80", {0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}},           // U+1F600 as two surrogates
        {"\xED\xA0\xBD", {0xED, 0xA0, 0xBD}},                                 // a lone surrogate stays
    };
    for (const auto& c : cases) {
        // The cases cover ASCII, an embedded NUL, two- and three-byte characters, a four-byte
        // character and a lone surrogate. The NUL is never stored as a zero byte.
        std::string stored = ModifiedUtf8::encode(c.text);
        EXPECT_EQ(Bytes(stored.begin(), stored.end()), c.stored) << c.text;
        EXPECT_EQ(ModifiedUtf8::decode(c.stored.data(), c.stored.size()), c.text) << c.text;
    }
    // Bytes that are not UTF-8 are written as U+FFFD rather than passed on.
    EXPECT_EQ(ModifiedUtf8::encode("\xFF"), "\xEF\xBF\xBD");
    const uint8_t broken[] = {0xE2, 0x82};
    // A three-byte sequence cut after its second byte is refused on decode.
    EXPECT_THROW(ModifiedUtf8::decode(broken, 2), StreamFormatException);
}

// Replaces `count` bytes at `at` of a copy.
Bytes patched(Bytes file, std::size_t at, std::size_t count, const Bytes& with) {
    // The caller must keep at + count within the file. The replacement may differ in length, so
    // later offsets shift.
    file.erase(file.begin() + std::ptrdiff_t(at), file.begin() + std::ptrdiff_t(at + count));
    file.insert(file.begin() + std::ptrdiff_t(at), with.begin(), with.end());
    return file;
}

TEST(ObjectStreamTest, RefusesWhatIsNotASavedFileOfTheGame) {
    const Bytes options = kxtest::defaultOptionsFile();
    const Bytes profiles = kxtest::newProfileFile();
    const Bytes scores = kxtest::defaultScoresFile();
    // An array holding an array holding an array ... far deeper than any saved file.
    kxtest::StreamBytes nested;
    nested.hex("AC ED 00 05 75 72").utf("[Ljava.lang.Object;").hex("90 CE 58 9F 10 73 29 6C 02 00 00 78 70").i32(1);
    // 100000 repeats of the same ten-byte nested element follow one array header and are closed
    // once. The reader must stop at a depth limit rather than follow them all.
    nested.repeat("75 71 00 7E 00 00 00 00 00 01", 100000).hex("70");
    const Bytes deep = nested.bytes();
    struct RefusedCase {
        const char* what;
        Bytes file;
        int kind;
        const char* message;  // a part of the failure's message
    };
    // Most cases change one field of a valid file. Feeding a file to a different owner, kind 1 or
    // 2, checks that record types are enforced.
    const RefusedCase cases[] = {
        {"empty file", {}, 0, "stream ends early at byte 0"},
        {"wrong magic", patched(options, 0, 1, {0xAD}), 0, "not a saved-object stream of version 5 at byte 1"},
        {"version 4", patched(options, 3, 1, {0x04}), 0, "not a saved-object stream of version 5 at byte 4"},
        {"other class name", patched(options, 0x08, 1, {'y'}), 0, "unknown class yx.data.persist.options.Option"},
        {"other serial number", patched(options, 0x2D, 1, {0x4D}), 0, "serial number of kx.data.persist.options.Option differs"},
        {"another kind of record", options, 1, "not a list"},
        {"scores where profiles belong", scores, 2, "list element is no profile"},
        {"long string tag", patched(options, 0x05, 1, {0x7C}), 0, "unexpected tag 7C for a class descriptor"},
        {"reference to a handle not yet given", patched(scores, 0x39 + 1, 1, {0x71, 0x00, 0x7E, 0x00, 0x40}), 1, "unknown handle 7E0040"},
        {"list larger than its capacity", patched(scores, 0x35, 4, {0x00, 0x00, 0x00, 0x02}), 1, "list size does not fit its capacity"},
        {"list with more elements than the stream", patched(scores, 0x2F, 4, {0x00, 0x00, 0x00, 0x04}), 1, "extra data ends early"},
        {"string longer than the stream", patched(scores, 0xB0, 2, {0xFF, 0xFF}), 1, "string longer than the stream"},
        {"nesting without end", deep, 2, "records nested too deeply"},
    };
    for (const auto& c : cases) {
        // rewrite reads before it writes, so each of these must throw while reading.
        auto message = kxtest::thrownMessage<StreamFormatException>([&] { rewrite(c.file, c.kind); });
        ASSERT_TRUE(message) << c.what;
        EXPECT_THAT(*message, HasSubstr(c.message)) << c.what;
    }
}

TEST(ObjectStreamTest, HugeArrayLengthFailsWithoutAllocating) {
    // A profile's array claiming 2^31 - 1 elements in a file of 1.3 KB.
    Bytes file = kxtest::newProfileFile();
    const Bytes arrayStart = {0x75, 0x72, 0x00, 0x13, '['};
    auto at = std::search(file.begin(), file.end(), arrayStart.begin(), arrayStart.end()) - file.begin();
    // Skip the array tag, its descriptor (2 + 2 + 19 + 8 + 1 + 2 + 2 bytes) to its length.
    std::size_t length = std::size_t(at) + 2 + 2 + 19 + 8 + 1 + 2 + 2;
    ASSERT_EQ(Bytes(file.begin() + std::ptrdiff_t(length), file.begin() + std::ptrdiff_t(length + 4)),
              (Bytes{0, 0, 0, 10}));
    // 0x7FFFFFFF is the largest int32 count, and 0x80000000 is negative as a signed count. Both
    // must throw a format error and not an allocation failure.
    EXPECT_THROW(rewrite(patched(file, length, 4, {0x7F, 0xFF, 0xFF, 0xFF}), 2), StreamFormatException);
    EXPECT_THROW(rewrite(patched(file, length, 4, {0x80, 0x00, 0x00, 0x00}), 2), StreamFormatException);
}

TEST(ObjectStreamTest, AcceptsWhatAnotherWriterMayStore) {
    // The list capacity split over two blocks, a larger capacity, and block data the list never reads.
    Bytes scores = kxtest::defaultScoresFile();
    // The six bytes at 0x33 are replaced by eight that carry the capacity, now 0x20, split over
    // two blocks.
    Bytes split = patched(scores, 0x33, 6, {0x77, 0x02, 0x00, 0x00, 0x77, 0x02, 0x00, 0x20});
    // The last byte is replaced by an extra three-byte block followed by the end byte, and the
    // reader must skip that block.
    split = patched(split, split.size() - 1, 1, {0x77, 0x03, 0x01, 0x02, 0x03, 0x78});
    auto list = readWith(&Scores::read, split);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.capacity(), 0x20);
    EXPECT_EQ(list[2].getName(), "Fizzwick");
    EXPECT_EQ(list[2].getPlayTime(), "03:20:45");
    // Written again, it is the game's own form with the capacity it was read with.
    Bytes again = writeWith(&Scores::write, list);
    // Written again, the split and the extra block are gone, and the file differs from the
    // original only in the capacity at 0x35.
    EXPECT_EQ(again, patched(scores, 0x35, 4, {0x00, 0x00, 0x00, 0x20}));
}

TEST(ObjectStreamTest, EveryCutAndEveryChangedByteReadsAsAFileOrFails) {
    const FileCase cases[] = {
        {"options", kxtest::defaultOptionsFile(), 0},
        {"scores", kxtest::defaultScoresFile(), 1},
        {"new profile", kxtest::newProfileFile(), 2},
    };
    for (const auto& c : cases) {
        for (std::size_t n = 0; n < c.file.size(); ++n) {
            // Every proper prefix, from empty to one byte short, must fail.
            EXPECT_THROW(rewrite(Bytes(c.file.begin(), c.file.begin() + std::ptrdiff_t(n)), c.kind), StreamFormatException)
                << c.what << " cut to " << n;
        }
        for (std::size_t at = 0; at < c.file.size(); ++at) {
            // Four masks for each byte: the lowest bit, a middle bit, the top bit and all bits.
            for (uint8_t flip : {0x01, 0x10, 0x80, 0xFF}) {
                Bytes changed = c.file;
                changed[at] ^= flip;
                try {
                    // What reads must be a state that is itself saved and read back unchanged.
                    Bytes once = rewrite(changed, c.kind);
                    EXPECT_EQ(rewrite(once, c.kind), once) << c.what << " byte " << at;
                } catch (const StreamFormatException&) {
                }
            }
        }
    }
}

}  // namespace
