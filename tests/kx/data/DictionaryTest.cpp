// Texts and conversations from small text files.
#include <gtest/gtest.h>

#include "kx/data/Dictionary.h"
#include "org/brenlo/tavix/TavixException.h"
#include "support/TempDir.h"
#include "support/RecordingLog.h"

namespace {

using kx::Dictionary;

// Tests Dictionary, which reads each named file as folder + name + ".xml", in the given order,
// into one table where later files override earlier ids. An item's text is kept exactly, with its
// whitespace and decoded entities, wherever the item is nested. An item made of txt children
// becomes a conversation of speaker, emotion and text lines instead of a text. A missing or
// unparsable file throws, and format fills every {0} marker with one argument. Each test gets its
// own temporary folder.
class DictionaryTest : public testing::Test {
protected:
    // Ends with a slash because the file name is appended directly, as the expected error path
    // shows.
    std::string folder() const { return dir.path().string() + "/"; }
    kxtest::TempDir dir{"kxlang"};
};

TEST_F(DictionaryTest, TextsKeepTheirWhiteSpaceAndConversationsTheirOrder) {
    dir.write("dictionary.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<dictionary>\n"
              "  <!-- a comment -->\n"
              "  <item id=\"title\">Ember&amp;Frost</item>\n"
              "  <item id=\"sure_delete\">Delete {0}?&#xA;It cannot be undone.</item>\n"
              "  <item id=\"tut1\">\n"
              "    First line\n"
              "      indented line\n"
              "  </item>\n"
              "  <group><item id=\"nested\"> deep </item></group>\n"
              "  <item id=\"CONV_STORY0\">\n"
              "    <txt chr=\"CHAR\" emo=\"TALK\">Hello.</txt>\n"
              "    <txt chr=\"CHAR0\" emo=\"LAUGH\">Hi &#xA;there!</txt>\n"
              "    <txt chr=\"CHAR\" emo=\"CRY\">Bye.</txt>\n"
              "  </item>\n"
              "  <item id=\"empty\"></item>\n"
              "</dictionary>\n");
    Dictionary d(folder(), {"dictionary"});
    EXPECT_EQ(d.get("title"), "Ember&Frost");
    EXPECT_EQ(d.get("sure_delete"), "Delete {0}?\nIt cannot be undone.");
    EXPECT_EQ(d.get("tut1"), "\n    First line\n      indented line\n  ");
    EXPECT_EQ(d.get("nested"), " deep ");
    EXPECT_EQ(d.get("empty"), "");
    // An id that holds a conversation has no text, and a text id has no conversation.
    EXPECT_EQ(d.get("CONV_STORY0"), std::nullopt);
    EXPECT_EQ(d.get("left"), std::nullopt);
    EXPECT_EQ(d.getConversation("title"), nullptr);
    const kx::Conversation* talk = d.getConversation("CONV_STORY0");
    ASSERT_NE(talk, nullptr);
    ASSERT_EQ(talk->size(), 3u);
    EXPECT_EQ((*talk)[0].chr, "CHAR");
    EXPECT_EQ((*talk)[0].emo, "TALK");
    EXPECT_EQ((*talk)[0].text, "Hello.");
    EXPECT_EQ((*talk)[1].chr, "CHAR0");
    EXPECT_EQ((*talk)[1].emo, "LAUGH");
    EXPECT_EQ((*talk)[1].text, "Hi \nthere!");
    EXPECT_EQ((*talk)[2].emo, "CRY");
}

TEST_F(DictionaryTest, LaterFilesOverrideEarlierOnes) {
    dir.write("dictionary.xml", "<dictionary><item id=\"a\">one</item><item id=\"b\">two</item></dictionary>");
    dir.write("help.xml", "<dictionary><item id=\"a\">uno</item></dictionary>");
    Dictionary d(folder(), {"dictionary", "help"});
    EXPECT_EQ(d.get("a"), "uno");
    EXPECT_EQ(d.get("b"), "two");
    // XML_PATHS keeps the names in load order, without the folder or the extension.
    EXPECT_EQ(d.XML_PATHS, (std::vector<std::string>{"dictionary", "help"}));
}

TEST_F(DictionaryTest, AMissingOrBrokenFileIsFatal) {
    dir.write("dictionary.xml", "<dictionary><item id=\"a\">one</item></dictionary>");
    dir.write("broken.xml", "<dictionary><item id=\"a\">one</dictionary>");
    try {
        // The first file exists, and the second, missing one ends construction; the error names it
        // by its full path.
        Dictionary d(folder(), {"dictionary", "absent"});
        FAIL() << "a missing file must fail";
    } catch (const tavix::TavixException& e) {
        EXPECT_EQ(std::string(e.what()), "Resource not found: " + folder() + "absent.xml");
    }
    // The failure names the file and the parser's line; the start's failure is logged where it is caught.
    kxtest::RecordingLog log;
    try {
        Dictionary d(folder(), {"broken"});
        FAIL() << "a broken file must fail";
    } catch (const tavix::TavixException& e) {
        // Only the start of the message is fixed, and the parser's own wording follows it.
        EXPECT_EQ(std::string(e.what()).rfind("Cannot parse " + folder() + "broken.xml: line 1: ", 0), 0u) << e.what();
    }
    EXPECT_EQ(log.lines(), std::vector<std::string>{});
}

TEST(DictionaryFormatTest, PutsTheArgumentInPlaceOfTheMarker) {
    struct Case {
        const char* pattern;
        const char* argument;
        const char* result;
    } cases[] = {
        {"Delete {0}?\nSure?", "Pip", "Delete Pip?\nSure?"},
        {"{0} and {0}", "x", "x and x"},
        {"no marker", "x", "no marker"},
        {"{1} stays, it's {0}'s", "Pip", "{1} stays, it's Pip's"},
    };
    // Every {0} is replaced, and other markers such as {1} are left as written.
    for (const auto& c : cases) EXPECT_EQ(Dictionary::format(c.pattern, c.argument), c.result) << c.pattern;
}

}  // namespace
