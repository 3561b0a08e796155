/*
 * Tests TextField key handling on a FakeContainer: which keys it consumes and which reach the
 * game, pasting from the platform clipboard, undo of a paste, length limits counted in characters,
 * taking the focus on a mouse release, and key repeat driven by render. The fixture gives every
 * field the same TestFont and an Activations listener that counts return presses. gameSaw tells
 * whether a key got through to the game. Each case builds a fresh field and resets the modifiers,
 * clipboard and counters first.
 */
#include "org/brenlo/tavix/gui/TextField.h"

#include <gtest/gtest.h>

#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Input.h"
#include "support/FakeContainer.h"
#include "support/RecordingGL.h"
#include "support/TestFont.h"

namespace tavix {
namespace {

using kxtest::FakeContainer;

class TextFieldKeys : public ::testing::Test {
protected:
    std::shared_ptr<TextField> field(int x = 10, int y = 10, int width = 100, int height = 20) {
        return std::make_shared<TextField>(*box.container, font, x, y, width, height, activations);
    }
    bool gameSaw(int key) const { return std::find(box.game->keys.begin(), box.game->keys.end(), key) != box.game->keys.end(); }

    FakeContainer box;
    std::shared_ptr<kxtest::TestFont> font = std::make_shared<kxtest::TestFont>();
    std::shared_ptr<kxtest::Activations> activations = std::make_shared<kxtest::Activations>();
};

TEST_F(TextFieldKeys, ConsumesExactlyTheKeysItHandles) {
    // The defaulted fields give the common setup: no modifier, cursor after the a, focused, a
    // 10000-character limit, consuming on, an empty clipboard and no activations.
    struct Case {
        const char* name;
        int key;
        char16_t c;
        bool consumed;
        const char* text;
        int cursor;
        int held = 0;          // a modifier key held down
        int startCursor = 1;   // in "abc"
        bool focused = true;
        int maxLength = 10000;
        bool consume = true;
        const char* clipboard = "";
        int activations = 0;
    };
    // Keys the field acts on are consumed, even at either end of the text where they change
    // nothing. The game gets a key the field does not handle, a character that does not fit, and a
    // control or alt combination. Control-V with an empty clipboard and control-Z before any paste
    // also pass. So does anything typed while unfocused. With consuming off, the edit still
    // happens but the game sees the key too.
    const Case cases[] = {
        {"left", Input::KEY_LEFT, 0, true, "abc", 0},
        {"left at the start changes nothing but is taken", Input::KEY_LEFT, 0, true, "abc", 0, 0, 0},
        {"right", Input::KEY_RIGHT, 0, true, "abc", 2},
        {"right at the end", Input::KEY_RIGHT, 0, true, "abc", 3, 0, 3},
        {"backspace", Input::KEY_BACK, 8, true, "bc", 0},
        {"backspace at the start", Input::KEY_BACK, 8, true, "abc", 0, 0, 0},
        {"delete", Input::KEY_DELETE, 0, true, "ac", 1},
        {"delete at the end", Input::KEY_DELETE, 0, true, "abc", 3, 0, 3},
        {"printable character", Input::KEY_X, u'x', true, "axbc", 2},
        {"return tells the listeners", Input::KEY_RETURN, u'\r', true, "abc", 1, 0, 1, true, 10000, true, "", 1},
        {"character into a full field", Input::KEY_X, u'x', false, "abc", 1, 0, 1, true, 3},
        {"function key", Input::KEY_F1, 0, false, "abc", 1},
        {"tab", Input::KEY_TAB, u'\t', false, "abc", 1},
        {"control with another key", Input::KEY_A, u'a', false, "abc", 1, Input::KEY_LCONTROL},
        {"right alt with a character", Input::KEY_X, u'x', false, "abc", 1, Input::KEY_RMENU},
        {"left alt with backspace", Input::KEY_BACK, 8, false, "abc", 1, Input::KEY_LMENU},
        {"undo before any paste", Input::KEY_Z, u'z', false, "abc", 1, Input::KEY_RCONTROL},
        {"paste with an empty clipboard", Input::KEY_V, u'v', false, "abc", 1, Input::KEY_LCONTROL},
        {"paste goes through typing, which takes the key", Input::KEY_V, u'v', true, "aXYbc", 3,
         Input::KEY_LCONTROL, 1, true, 10000, true, "XY"},
        {"unfocused character", Input::KEY_X, u'x', false, "abc", 1, 0, 1, false},
        {"unfocused left", Input::KEY_LEFT, 0, false, "abc", 1, 0, 1, false},
        {"consuming switched off", Input::KEY_X, u'x', false, "axbc", 2, 0, 1, true, 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = field();
        f->setText("abc");
        f->setCursorPos(c.startCursor);
        f->setMaxLength(c.maxLength);
        f->setConsumeEvents(c.consume);
        f->setFocus(c.focused);
        box.platform->clipboard = c.clipboard;
        // Cleared each time so that a modifier from an earlier case cannot leak into this one.
        box.platform->keysDown.clear();
        if (c.held) box.platform->keysDown.insert(c.held);
        box.game->keys.clear();
        activations->count = 0;

        box.type(c.key, c.c);

        EXPECT_EQ(gameSaw(c.key), !c.consumed);
        EXPECT_EQ(f->getText(), c.text);
        EXPECT_EQ(f->getCursorPos(), c.cursor);
        EXPECT_EQ(activations->count, c.activations);
        // A cleared component hears nothing more, so this field cannot react to a later case's
        // keys.
        f->clear();
    }
}

TEST_F(TextFieldKeys, PasteDropsTabsAndLineBreaksAndStopsAtTheMaximum) {
    struct Case {
        const char* name;
        const char* clipboard;
        int maxLength;
        const char* text;
        int cursor;
    };
    // Tabs, carriage returns, line feeds and non-ASCII characters are dropped, and the paste stops
    // once the field is full. With a limit of 5 and "<>" there is room for three, which gives
    // "<123>" with the cursor at 1 + 3 = 4.
    const Case cases[] = {
        {"line breaks and tabs", "1\t2\n3\r\n4", 10000, "<1234>", 5},
        {"non-ASCII characters", "\xC3\xA9t\xC3\xA9", 10000, "<t>", 2},
        {"more than the room left", "123456", 5, "<123>", 4},
    };
    box.platform->keysDown = {Input::KEY_RCONTROL};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = field();
        f->setText("<>");
        f->setCursorPos(1);
        f->setMaxLength(c.maxLength);
        f->setFocus(true);
        box.platform->clipboard = c.clipboard;
        box.type(Input::KEY_V, u'v');
        EXPECT_EQ(f->getText(), c.text);
        EXPECT_EQ(f->getCursorPos(), c.cursor);
        f->clear();
    }
}

TEST_F(TextFieldKeys, UndoRestoresTheTextBeforeThePasteEveryTime) {
    auto f = field();
    f->setText("hello");
    f->setCursorPos(2);
    f->setFocus(true);
    box.platform->clipboard = "XY";
    box.platform->keysDown = {Input::KEY_LCONTROL};
    box.type(Input::KEY_V, u'v');
    ASSERT_EQ(f->getText(), "heXYllo");

    box.platform->keysDown.clear();
    // Typing after the paste gives "heXY!llo", yet undo returns to the text from before the paste,
    // cursor included.
    box.type(Input::KEY_1, u'!');
    box.platform->keysDown = {Input::KEY_LCONTROL};
    box.type(Input::KEY_Z, u'z');
    EXPECT_EQ(f->getText(), "hello");
    EXPECT_EQ(f->getCursorPos(), 2);

    box.platform->keysDown.clear();
    // The text "heqllo" shows that the cursor was still at 2 when q was typed.
    box.type(Input::KEY_END, 0);
    box.type(Input::KEY_Q, u'q');
    ASSERT_EQ(f->getText(), "heqllo");
    box.platform->keysDown = {Input::KEY_RCONTROL};
    // A second undo, with no new paste, restores the same earlier text again.
    box.type(Input::KEY_Z, u'z');
    EXPECT_EQ(f->getText(), "hello");
    EXPECT_EQ(f->getCursorPos(), 2);
}

TEST_F(TextFieldKeys, LengthLimitsAndCursorClamping) {
    auto f = field();
    f->setFocus(true);
    f->setText(std::string(9999, 'a'));
    f->setCursorPos(9999);
    // b brings the text to 10000 characters, the default limit, so c is refused.
    box.type(Input::KEY_B, u'b');
    box.type(Input::KEY_C, u'c');
    EXPECT_EQ(f->getText(), std::string(9999, 'a') + "b") << "the 10,001st character is not inserted";

    f->setText("abcdef");
    f->setCursorPos(6);
    f->setText("xy");
    EXPECT_EQ(f->getCursorPos(), 2) << "a shorter text pulls the cursor to its end";
    f->setCursorPos(1);
    f->setText("longer text");
    EXPECT_EQ(f->getCursorPos(), 1) << "a longer text leaves the cursor";
    f->setCursorPos(50);
    // The cursor is clamped to the text length, 11.
    EXPECT_EQ(f->getCursorPos(), 11);

    f->setMaxLength(4);
    // Lowering the limit cuts the text and pulls the cursor to the new end.
    EXPECT_EQ(f->getText(), "long");
    EXPECT_EQ(f->getCursorPos(), 4);

    // Lengths count characters, not bytes.
    f->setMaxLength(10);
    f->setText("\xC3\xA9t\xC3\xA9");
    f->setCursorPos(3);
    // "été" is three characters in five bytes. The cursor at 3 is the end, and backspace removes
    // the whole last é.
    box.type(Input::KEY_BACK, 8);
    EXPECT_EQ(f->getText(), "\xC3\xA9t");
    f->setMaxLength(1);
    EXPECT_EQ(f->getText(), "\xC3\xA9");
}

TEST_F(TextFieldKeys, ReleaseOfAnyButtonInsideTheBoxTakesTheFocus) {
    auto a = field(10, 10, 100, 20);
    auto b = field(10, 50, 100, 20);
    struct Step {
        const char* name;
        int button, x, y;
        bool aFocused, bFocused;
    };
    // Edges count as inside: a covers x 10 to 110 and y 10 to 30, so (110, 30) is in and (111, 20)
    // is out. A release outside a field clears its focus, and taking the focus in one field
    // removes it from the other.
    const Step steps[] = {
        {"right button inside a", Input::MOUSE_RIGHT_BUTTON, 50, 20, true, false},
        {"middle button inside b takes it from a", Input::MOUSE_MIDDLE_BUTTON, 50, 60, false, true},
        {"left button on a's far corner, edges included", Input::MOUSE_LEFT_BUTTON, 110, 30, true, false},
        {"just beyond a's right edge", Input::MOUSE_LEFT_BUTTON, 111, 20, false, false},
        {"left button inside b", Input::MOUSE_LEFT_BUTTON, 10, 50, false, true},
        {"outside both", Input::MOUSE_RIGHT_BUTTON, 300, 300, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        box.release(s.button, s.x, s.y);
        box.poll();
        EXPECT_EQ(a->hasFocus(), s.aFocused);
        EXPECT_EQ(b->hasFocus(), s.bFocused);
    }
}

TEST_F(TextFieldKeys, HeldKeyRepeatsAfter400ThenEvery50Milliseconds) {
    kxtest::RecordingGL gl;
    Graphics g(FakeContainer::WIDTH, FakeContainer::HEIGHT);
    auto f = field();
    f->setFocus(true);
    f->setText("abcdefgh");
    f->setCursorPos(8);
    const int64_t start = box.clock->millis();
    box.platform->keysDown = {Input::KEY_BACK};
    // The press itself deletes one character at once; later deletions come only from render.
    box.type(Input::KEY_BACK, 8);
    ASSERT_EQ(f->getText(), "abcdefg");

    struct Frame {
        int at;  // milliseconds after the press
        bool held;
        const char* text;
    };
    // The first repeat fires only after more than 400 ms, at 401. The next deadline runs from that
    // frame, so 451 is not past it and 452 is. At 600 only one character goes, so a render deletes
    // at most one however late it comes. After the key is let go, holding it again without a new
    // press repeats nothing.
    const Frame frames[] = {
        {0, true, "abcdefg"},   {399, true, "abcdefg"}, {400, true, "abcdefg"}, {401, true, "abcdef"},
        {450, true, "abcdef"},  {451, true, "abcdef"},  {452, true, "abcde"},   {600, true, "abcd"},
        {650, false, "abcd"},   {800, true, "abcd"},    // let go, the field forgets the key
    };
    for (const Frame& fr : frames) {
        SCOPED_TRACE(fr.at);
        box.clock->set(start + fr.at);
        if (!fr.held) box.platform->keysDown.clear();
        if (fr.held) box.platform->keysDown = {Input::KEY_BACK};
        f->render(*box.container, g);
        EXPECT_EQ(f->getText(), fr.text);
    }
}

}  // namespace
}  // namespace tavix
