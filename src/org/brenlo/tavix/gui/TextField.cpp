/*
 * A one-line text field whose UTF-8 text is edited by character position: the local helpers turn a
 * character index into a byte offset, count characters, and split pasted text into UTF-16 units.
 * keyPressed handles cursor movement, deletion, printable ASCII insertion, Return, Ctrl-V paste
 * and Ctrl-Z undo. render draws the field and also runs its own key repeat, replaying the last key
 * while it is held. keyPressed and render share lastKey, lastChar and repeatTimer for that repeat.
 * doPaste and doUndo share oldText and oldCursorPos, which only recordOldPosition fills.
 */
#include "org/brenlo/tavix/gui/TextField.h"

#include <algorithm>

#include "org/brenlo/tavix/Font.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/Input.h"
#include "org/brenlo/tavix/platform/Platform.h"

namespace tavix {

namespace {
// A UTF-8 continuation byte has the form 10xxxxxx; every other byte starts a character or is
// malformed.
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Byte offset of character n of a UTF-8 text (its size when n is past the end).
std::size_t offsetOf(const std::string& s, int n) {
    // Each step skips one lead byte and then its continuation bytes. For "aé" ("a" is 1 byte, "é"
    // is C3 A9), offsetOf(s, 1) is 1 and offsetOf(s, 2) is 3. A zero or negative n gives 0.
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); k++) {
        i++;
        while (i < s.size() && isContinuation(static_cast<unsigned char>(s[i]))) i++;
    }
    return i;
}

// Counts the bytes that are not continuations, so a stray malformed lead byte counts as a
// character of its own.
int characterCount(const std::string& s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(),
                                          [](char c) { return !isContinuation(static_cast<unsigned char>(c)); }));
}

// The characters of a UTF-8 text as UTF-16 units; anything beyond the basic plane or malformed
// becomes U+FFFD, which typing drops like every other non-printable character.
std::u16string charactersOf(const std::string& s) {
    // One UTF-16 unit is pushed per decoded character, so each unit in the result is one call to
    // keyPressed when pasting.
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // extra is the number of continuation bytes the lead byte announces: 0 for ASCII, 1 for
        // 110xxxxx, 2 for 1110xxxx, 3 for 11110xxx. A continuation byte in lead position, or a
        // byte of 11111xxx, gives -1.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0) {
            out.push_back(u'\uFFFD');
            i++;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F for two-byte, 0x0F for three-byte
        // and 0x07 for four-byte sequences.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        std::size_t j = i + 1;
        // Reads at most extra continuation bytes and stops early at a byte that is not one. For C3
        // A9 it gives cp = (0x03 << 6) | 0x29 = 0xE9.
        for (; j < s.size() && j <= i + static_cast<std::size_t>(extra); j++) {
            auto c = static_cast<unsigned char>(s[j]);
            if (!isContinuation(c)) break;
            cp = (cp << 6) | (c & 0x3F);
        }
        // The sequence is whole only if all of its announced continuation bytes were present. A
        // cut-off sequence becomes one U+FFFD, and decoding resumes at the byte that broke it.
        bool whole = j == i + 1 + static_cast<std::size_t>(extra);
        out.push_back(whole && cp < 0x10000 ? static_cast<char16_t>(cp) : u'\uFFFD');
        i = j;
    }
    return out;
}

// Either Control key counts.
bool controlDown(Input& input) {
    return input.isKeyDown(Input::KEY_LCONTROL) || input.isKeyDown(Input::KEY_RCONTROL);
}
}  // namespace

TextField::TextField(GameContainer& container, std::shared_ptr<Font> font, int x, int y, int width, int height)
    : AbstractComponent(container, true), font(std::move(font)) {
    setLocation(x, y);
    this->width = width;
    this->height = height;
}

TextField::TextField(GameContainer& container, std::shared_ptr<Font> font, int x, int y, int width, int height,
                     std::shared_ptr<ComponentListener> listener)
    : TextField(container, std::move(font), x, y, width, height) {
    // The listener is told when Return is pressed.
    addListener(std::move(listener));
}

int TextField::length() const { return characterCount(value); }

void TextField::setLocation(int x, int y) {
    this->x = x;
    this->y = y;
}

void TextField::setText(const std::string& v) {
    value = v;
    // Only pulls the cursor back when the new text is shorter than the cursor position; otherwise
    // it stays where it was.
    cursorPos = std::min(cursorPos, length());
}

// A negative position or length is taken as 0, so the cursor always stays within the text.
void TextField::setCursorPos(int pos) { cursorPos = std::clamp(pos, 0, length()); }

void TextField::setMaxLength(int n) {
    maxCharacter = n;
    // Cuts at the byte offset of character n, so a multi-byte character is never split. A negative
    // n empties the text.
    if (length() > n) value.resize(offsetOf(value, n));
    cursorPos = std::clamp(cursorPos, 0, std::max(n, 0));
}

void TextField::setFocus(bool flag) {
    // Forgetting the last key stops a key that was held before the focus change from repeating
    // afterwards.
    lastKey = -1;
    AbstractComponent::setFocus(flag);
}

void TextField::recordOldPosition() {
    // Only doPaste calls this, so Ctrl-Z restores the state from before the most recent paste.
    oldText = value;
    oldCursorPos = cursorPos;
}

void TextField::doPaste(const std::string& pasted) {
    recordOldPosition();
    // Each character goes through keyPressed with key -1. That skips the Ctrl and Alt checks and
    // leaves only the printable ASCII branch, so other characters are dropped. It also sets
    // lastKey to -1, so pasted characters are never repeated by render.
    for (char16_t c : charactersOf(pasted)) keyPressed(-1, c);
}

void TextField::doUndo(int position, const std::optional<std::string>& previous) {
    // Nothing to undo before the first paste.
    if (!previous) return;
    setText(*previous);
    // Set after the text so the position is clamped to the restored length.
    setCursorPos(position);
}

// The handled cases are Left, Right, Backspace, Delete (even when they change nothing), a printable
// character that fits, and Return. Only these are consumed; the Ctrl and Alt combinations are not.
void TextField::keyPressed(int key, char16_t c) {
    // An unfocused field ignores keys, including the repeats render would replay.
    if (!hasFocus()) return;
    if (key != -1) {
        bool control = controlDown(*input);
        if (key == Input::KEY_V && control) {
            std::string clip = gc->getPlatform().getClipboard();
            // An empty clipboard neither pastes nor overwrites the saved undo state.
            if (!clip.empty()) doPaste(clip);
            return;
        }
        if (key == Input::KEY_Z && control) {
            // oldText is kept after undoing, so pressing Ctrl-Z again restores the same state.
            if (oldText) doUndo(oldCursorPos, oldText);
            return;
        }
        // Any other Control or Alt combination returns before the repeat timer is touched and is
        // not consumed.
        if (control || input->isKeyDown(Input::KEY_LMENU) || input->isKeyDown(Input::KEY_RMENU)) return;
    }

    int64_t now = gc->getTime();
    // A newly pressed key waits 400 ms before its first repeat. Once render replays the same key,
    // each further repeat waits 50 ms.
    if (key != lastKey) {
        lastKey = key;
        repeatTimer = now + INITIAL_KEY_REPEAT_INTERVAL;
    } else {
        repeatTimer = now + KEY_REPEAT_INTERVAL;
    }
    lastChar = c;

    if (key == Input::KEY_LEFT) {
        if (cursorPos > 0) cursorPos--;
    } else if (key == Input::KEY_RIGHT) {
        if (cursorPos < length()) cursorPos++;
    } else if (key == Input::KEY_BACK) {
        if (cursorPos > 0 && !value.empty()) {
            // The bytes of character cursorPos - 1 run from its offset to the offset of the cursor
            // character, so a multi-byte character is removed whole.
            std::size_t from = offsetOf(value, cursorPos - 1);
            value.erase(from, offsetOf(value, cursorPos) - from);
            cursorPos--;
        }
    } else if (key == Input::KEY_DELETE) {
        if (cursorPos < length()) {
            std::size_t from = offsetOf(value, cursorPos);
            // Removes the whole character under the cursor; the cursor stays where it is.
            value.erase(from, offsetOf(value, cursorPos + 1) - from);
        }
    } else if (c >= 32 && c <= 126 && length() < maxCharacter) {
        value.insert(offsetOf(value, cursorPos), 1, static_cast<char>(c));
        cursorPos++;
    } else if (key == Input::KEY_RETURN) {
        notifyListeners();
    } else {
        // Unhandled keys leave the event for other listeners.
        return;
    }
    if (consume) consumeEvent();
}

void TextField::render(GameContainer&, Graphics& g) {
    // Key repeat works by polling: while lastKey is still down and its timer has passed, the key
    // is fed to keyPressed again. Releasing the key clears lastKey, so the next press gets the
    // initial delay again.
    if (lastKey != -1) {
        if (input->isKeyDown(lastKey)) {
            int64_t now = gc->getTime();
            if (now > repeatTimer) {
                repeatTimer = now + KEY_REPEAT_INTERVAL;
                keyPressed(lastKey, lastChar);
            }
        } else {
            lastKey = -1;
        }
    }

    std::optional<Rectangle> oldClip;
    // The caller's clip is saved so it can be put back after the field clips itself to its own
    // bounds.
    if (const Rectangle* clip = g.getClip()) oldClip = *clip;
    g.setWorldClip(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height));
    // All colours are multiplied by the current graphics colour, so a tint on the graphics applies
    // to the field; the original colour is restored at the end.
    Color clr = g.getColor();

    if (background) {
        g.setColor(background->multiply(clr));
        g.fillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height));
    }
    g.setColor(text.multiply(clr));

    std::shared_ptr<Font> oldFont = g.getFont();
    // cpos is the pixel width of the text before the cursor.
    int cpos = font->getWidth(value.substr(0, offsetOf(value, cursorPos)));
    int tx = 0;
    // Scroll left so that the cursor stays visible at the right edge.
    if (cpos > width) tx = width - cpos - font->getWidth("_");

    // The shift is undone after drawing so later drawing is not offset. With width 100, cpos 130
    // and a cursor glyph 8 wide, tx is -38.
    g.translate(static_cast<float>(tx + 2), 0);
    g.setFont(font);
    g.drawString(value, static_cast<float>(x + 1), static_cast<float>(y + 1));
    if (hasFocus() && visibleCursor) {
        g.drawString("_", static_cast<float>(x + cpos + 3), static_cast<float>(y + 1));
    }
    g.translate(static_cast<float>(-tx - 2), 0);

    if (border) {
        g.setColor(border->multiply(clr));
        // One less than the size so the right and bottom edges fall inside the clip.
        g.drawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width - 1),
                   static_cast<float>(height - 1));
    }

    g.setColor(clr);
    g.setFont(oldFont);
    g.clearWorldClip();
    g.setClip(oldClip ? &*oldClip : nullptr);
}

}  // namespace tavix
