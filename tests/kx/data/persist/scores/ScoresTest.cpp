// The high-score table: the default table, setScore's rules, sorting on demand.
#include <gtest/gtest.h>

#include "kx/data/UserData.h"
#include "kx/data/persist/ObjectStreamReader.h"
#include "kx/data/persist/WorkedExamples.h"

namespace {

using namespace kx;

// A plain copy of one Score's fields with ==, so whole tables compare in one EXPECT; the
// operator<< below lets gtest print an entry that differs.
struct Entry {
    std::string name;
    int score;
    std::string time;
    int character;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << e.name << "/" << e.score << "/" << e.time << "/" << e.character;
}

std::vector<Entry> entries(const std::vector<Score>& list) {
    std::vector<Entry> out;
    for (const Score& s : list) out.push_back({s.getName(), s.getScore(), s.getPlayTime(), s.getCharacter()});
    return out;
}

// Parses scores.dat itself with ObjectStreamReader and Scores::read, so the checks see what was
// written, not the table in memory.
std::vector<Entry> fileEntries(const kxtest::UserData& data) {
    auto bytes = data.bytes("scores.dat");
    ObjectStreamReader reader(bytes.data(), bytes.size());
    return entries(Scores::read(reader.readTop()).items());
}

// Replaces scores.dat with the given rows, in their given order and unsorted, before the call
// under test.
void writeTable(const kxtest::UserData& data, const std::vector<Entry>& table) {
    SavedList<Score> list;
    for (const Entry& e : table) list.add(Score(e.name, e.score, e.time, e.character));
    ObjectStreamWriter out;
    Scores::write(out, list);
    kxtest::writeFile(data.file("scores.dat"), out.bytes());
}

// The three rows of the default table.
const Entry TOBBEL{"Tobbel", 750000, "07:35:08", 5};
const Entry CRUMPET{"Crumpet", 500000, "05:15:16", 1};
const Entry FIZZWICK{"Fizzwick", 250000, "03:20:45", 6};

TEST(ScoresTest, FirstStartWritesAndListsTheDefaultTable) {
    kxtest::UserData data;
    EXPECT_EQ(data.bytes("scores.dat"), kxtest::defaultScoresFile());
    EXPECT_EQ(entries(Config::scores->getScores()), (std::vector<Entry>{TOBBEL, CRUMPET, FIZZWICK}));
}

// An existing name keeps its stored spelling and character and takes the new score and time, with
// no sort. A new name is added and the table is sorted, equal scores keeping their order, then cut
// to three rows.
TEST(ScoresTest, SetScore) {
    struct Case {
        const char* what;
        std::vector<Entry> before;
        Entry call;  // name, score, time as seconds in `time`, avatar
        // Play time in seconds; the stored text is hours:minutes.seconds with the fraction
        // dropped, so 3725.9 gives 01:02.05, 360000.5 gives 100:00.00 and 59 gives 00:00.59.
        double seconds;
        std::vector<Entry> file;
    } cases[] = {
        {"an existing name in other case is updated in place, even downwards",
         {TOBBEL, CRUMPET, FIZZWICK}, {"crumpet", 100, "", 4}, 3725.9,
         {TOBBEL, {"Crumpet", 100, "01:02.05", 1}, FIZZWICK}},
        {"a new name takes its place and the last is dropped",
         {TOBBEL, CRUMPET, FIZZWICK}, {"Newbie", 600000, "", 2}, 0,
         {TOBBEL, {"Newbie", 600000, "00:00.00", 2}, CRUMPET}},
        {"a new name below the three is cut again",
         {TOBBEL, CRUMPET, FIZZWICK}, {"Newbie", 1, "", 2}, 0,
         {TOBBEL, CRUMPET, FIZZWICK}},
        {"every matching entry is updated and nothing is sorted",
         {{"ann", 10, "00:00.01", 1}, {"Bob", 5, "00:00.02", 2}, {"ANN", 20, "00:00.03", 3}},
         {"Ann", 7, "", 0}, 360000.5,
         {{"ann", 7, "100:00.00", 1}, {"Bob", 5, "00:00.02", 2}, {"ANN", 7, "100:00.00", 3}}},
        {"a short table grows and is sorted, equal scores in their order",
         {{"A", 5, "x", 0}}, {"B", 5, "", 1}, 59,
         {{"A", 5, "x", 0}, {"B", 5, "00:00.59", 1}}},
    };
    for (const auto& c : cases) {
        kxtest::UserData data;
        writeTable(data, c.before);
        // The call's time text is not passed; the seconds are.
        Config::scores->setScore(c.call.name, c.call.score, c.seconds, c.call.character);
        EXPECT_EQ(fileEntries(data), c.file) << c.what;
    }
}

// The file holds only Other, so setScore starts from it rather than from the table in memory, and
// the result has two rows.
TEST(ScoresTest, SetScoreRereadsTheFileFirst) {
    kxtest::UserData data;
    writeTable(data, {{"Other", 5, "00:00.05", 0}});
    Config::scores->setScore("Pip", 9, 1, 3);
    EXPECT_EQ(fileEntries(data), (std::vector<Entry>{{"Pip", 9, "00:00.01", 3}, {"Other", 5, "00:00.05", 0}}));
}

TEST(ScoresTest, GetScoresSortsWithoutSaving) {
    kxtest::UserData data;
    // crumpet at 100 is updated in place and the file stays unsorted, with Crumpet in the middle.
    Config::scores->setScore("crumpet", 100, 0, 0);
    const auto file = data.bytes("scores.dat");
    EXPECT_EQ(entries(Config::scores->getScores()),
              (std::vector<Entry>{TOBBEL, FIZZWICK, {"Crumpet", 100, "00:00.00", 1}}));
    // getScores returned sorted rows but left the file's bytes unchanged.
    EXPECT_EQ(data.bytes("scores.dat"), file);
}

// The higher score compares as less, so an ascending sort puts it first; equal scores give 0.
TEST(ScoresTest, CompareToPutsTheHighestFirst) {
    Score high("a", 10, "", 0), low("b", 5, "", 0), same("c", 10, "", 0);
    EXPECT_EQ(high.compareTo(low), -1);
    EXPECT_EQ(low.compareTo(high), 1);
    EXPECT_EQ(high.compareTo(same), 0);
}

TEST(ScoresTest, ValueExistsIgnoresCase) {
    kxtest::UserData data;
    EXPECT_TRUE(Config::scores->valueExists("TOBBEL"));
    EXPECT_TRUE(Config::scores->valueExists("fizzWICK"));
    // Case is ignored but surrounding space is not: a trailing blank does not match.
    EXPECT_FALSE(Config::scores->valueExists("Tobbel "));
    Config::scores->setScore("\xC3\x89lodie", 900000, 0, 1);  // Élodie
    // Case folding covers accented letters too, so É and é match.
    EXPECT_TRUE(Config::scores->valueExists("\xC3\xA9LODIE"));  // éLODIE
}

// Each row is preceded by a newline, and the output ends with one more.
TEST(ScoresTest, DumpPrintsTheTableOnOneLine) {
    kxtest::UserData data;
    testing::internal::CaptureStdout();
    Config::scores->Dump();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\nname:Tobbel, playtime:07:35:08, score:750000, char:5"
              "\nname:Crumpet, playtime:05:15:16, score:500000, char:1"
              "\nname:Fizzwick, playtime:03:20:45, score:250000, char:6\n");
}

}  // namespace
