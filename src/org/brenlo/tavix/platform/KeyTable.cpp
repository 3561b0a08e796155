/*
 * Maps between SDL scancodes, engine key numbers and key names through one constant array that
 * every lookup scans from its start. toKey returns the key of the row holding a scancode.
 * scancodesOf gathers every row sharing a key number, so a key reached from two physical keys
 * reports both. getName takes the first row with the key, so when a key number repeats, the order
 * of the rows decides which name wins.
 */
#include "org/brenlo/tavix/platform/KeyTable.h"

#include <SDL.h>

#include <iterator>

#include "org/brenlo/tavix/Input.h"

namespace tavix {

namespace {
// One row of the mapping: a physical key, the engine's number for it and its printable name.
struct Entry {
    // Compared with toKey's int argument and pushed into scancodesOf's int vector through the
    // enum's implicit conversion.
    SDL_Scancode scancode;
    // Not unique: the backslash rows share one key number.
    int key;
    // A string literal with static lifetime; getName copies it into the returned std::string.
    const char* name;
};

// Each scancode appears in one row only, so toKey's first match is its only match. Row order
// matters only where a key number repeats, as with the two backslash rows, which carry the same
// name, so getName's answer does not depend on which comes first.
const Entry TABLE[] = {
    {SDL_SCANCODE_ESCAPE, Input::KEY_ESCAPE, "ESCAPE"},
    {SDL_SCANCODE_1, Input::KEY_1, "1"},
    {SDL_SCANCODE_2, Input::KEY_2, "2"},
    {SDL_SCANCODE_3, Input::KEY_3, "3"},
    {SDL_SCANCODE_4, Input::KEY_4, "4"},
    {SDL_SCANCODE_5, Input::KEY_5, "5"},
    {SDL_SCANCODE_6, Input::KEY_6, "6"},
    {SDL_SCANCODE_7, Input::KEY_7, "7"},
    {SDL_SCANCODE_8, Input::KEY_8, "8"},
    {SDL_SCANCODE_9, Input::KEY_9, "9"},
    {SDL_SCANCODE_0, Input::KEY_0, "0"},
    {SDL_SCANCODE_MINUS, Input::KEY_MINUS, "MINUS"},
    {SDL_SCANCODE_EQUALS, Input::KEY_EQUALS, "EQUALS"},
    {SDL_SCANCODE_BACKSPACE, Input::KEY_BACK, "BACK"},
    {SDL_SCANCODE_TAB, Input::KEY_TAB, "TAB"},
    {SDL_SCANCODE_Q, Input::KEY_Q, "Q"},
    {SDL_SCANCODE_W, Input::KEY_W, "W"},
    {SDL_SCANCODE_E, Input::KEY_E, "E"},
    {SDL_SCANCODE_R, Input::KEY_R, "R"},
    {SDL_SCANCODE_T, Input::KEY_T, "T"},
    {SDL_SCANCODE_Y, Input::KEY_Y, "Y"},
    {SDL_SCANCODE_U, Input::KEY_U, "U"},
    {SDL_SCANCODE_I, Input::KEY_I, "I"},
    {SDL_SCANCODE_O, Input::KEY_O, "O"},
    {SDL_SCANCODE_P, Input::KEY_P, "P"},
    {SDL_SCANCODE_LEFTBRACKET, Input::KEY_LBRACKET, "LBRACKET"},
    {SDL_SCANCODE_RIGHTBRACKET, Input::KEY_RBRACKET, "RBRACKET"},
    {SDL_SCANCODE_RETURN, Input::KEY_RETURN, "RETURN"},
    {SDL_SCANCODE_LCTRL, Input::KEY_LCONTROL, "LCONTROL"},
    {SDL_SCANCODE_A, Input::KEY_A, "A"},
    {SDL_SCANCODE_S, Input::KEY_S, "S"},
    {SDL_SCANCODE_D, Input::KEY_D, "D"},
    {SDL_SCANCODE_F, Input::KEY_F, "F"},
    {SDL_SCANCODE_G, Input::KEY_G, "G"},
    {SDL_SCANCODE_H, Input::KEY_H, "H"},
    {SDL_SCANCODE_J, Input::KEY_J, "J"},
    {SDL_SCANCODE_K, Input::KEY_K, "K"},
    {SDL_SCANCODE_L, Input::KEY_L, "L"},
    {SDL_SCANCODE_SEMICOLON, Input::KEY_SEMICOLON, "SEMICOLON"},
    {SDL_SCANCODE_APOSTROPHE, Input::KEY_APOSTROPHE, "APOSTROPHE"},
    {SDL_SCANCODE_GRAVE, Input::KEY_GRAVE, "GRAVE"},
    {SDL_SCANCODE_LSHIFT, Input::KEY_LSHIFT, "LSHIFT"},
    {SDL_SCANCODE_BACKSLASH, Input::KEY_BACKSLASH, "BACKSLASH"},
    // The ISO key beside Return sits where the US backslash is.
    {SDL_SCANCODE_NONUSHASH, Input::KEY_BACKSLASH, "BACKSLASH"},
    {SDL_SCANCODE_Z, Input::KEY_Z, "Z"},
    {SDL_SCANCODE_X, Input::KEY_X, "X"},
    {SDL_SCANCODE_C, Input::KEY_C, "C"},
    {SDL_SCANCODE_V, Input::KEY_V, "V"},
    {SDL_SCANCODE_B, Input::KEY_B, "B"},
    {SDL_SCANCODE_N, Input::KEY_N, "N"},
    {SDL_SCANCODE_M, Input::KEY_M, "M"},
    {SDL_SCANCODE_COMMA, Input::KEY_COMMA, "COMMA"},
    {SDL_SCANCODE_PERIOD, Input::KEY_PERIOD, "PERIOD"},
    {SDL_SCANCODE_SLASH, Input::KEY_SLASH, "SLASH"},
    {SDL_SCANCODE_RSHIFT, Input::KEY_RSHIFT, "RSHIFT"},
    {SDL_SCANCODE_KP_MULTIPLY, Input::KEY_MULTIPLY, "MULTIPLY"},
    {SDL_SCANCODE_LALT, Input::KEY_LMENU, "LMENU"},
    {SDL_SCANCODE_SPACE, Input::KEY_SPACE, "SPACE"},
    {SDL_SCANCODE_CAPSLOCK, Input::KEY_CAPITAL, "CAPITAL"},
    {SDL_SCANCODE_F1, Input::KEY_F1, "F1"},
    {SDL_SCANCODE_F2, Input::KEY_F2, "F2"},
    {SDL_SCANCODE_F3, Input::KEY_F3, "F3"},
    {SDL_SCANCODE_F4, Input::KEY_F4, "F4"},
    {SDL_SCANCODE_F5, Input::KEY_F5, "F5"},
    {SDL_SCANCODE_F6, Input::KEY_F6, "F6"},
    {SDL_SCANCODE_F7, Input::KEY_F7, "F7"},
    {SDL_SCANCODE_F8, Input::KEY_F8, "F8"},
    {SDL_SCANCODE_F9, Input::KEY_F9, "F9"},
    {SDL_SCANCODE_F10, Input::KEY_F10, "F10"},
    {SDL_SCANCODE_NUMLOCKCLEAR, Input::KEY_NUMLOCK, "NUMLOCK"},
    {SDL_SCANCODE_SCROLLLOCK, Input::KEY_SCROLL, "SCROLL"},
    {SDL_SCANCODE_KP_7, Input::KEY_NUMPAD7, "NUMPAD7"},
    {SDL_SCANCODE_KP_8, Input::KEY_NUMPAD8, "NUMPAD8"},
    {SDL_SCANCODE_KP_9, Input::KEY_NUMPAD9, "NUMPAD9"},
    {SDL_SCANCODE_KP_MINUS, Input::KEY_SUBTRACT, "SUBTRACT"},
    {SDL_SCANCODE_KP_4, Input::KEY_NUMPAD4, "NUMPAD4"},
    {SDL_SCANCODE_KP_5, Input::KEY_NUMPAD5, "NUMPAD5"},
    {SDL_SCANCODE_KP_6, Input::KEY_NUMPAD6, "NUMPAD6"},
    {SDL_SCANCODE_KP_PLUS, Input::KEY_ADD, "ADD"},
    {SDL_SCANCODE_KP_1, Input::KEY_NUMPAD1, "NUMPAD1"},
    {SDL_SCANCODE_KP_2, Input::KEY_NUMPAD2, "NUMPAD2"},
    {SDL_SCANCODE_KP_3, Input::KEY_NUMPAD3, "NUMPAD3"},
    {SDL_SCANCODE_KP_0, Input::KEY_NUMPAD0, "NUMPAD0"},
    {SDL_SCANCODE_KP_PERIOD, Input::KEY_DECIMAL, "DECIMAL"},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, "OEM_102"},
    {SDL_SCANCODE_F11, Input::KEY_F11, "F11"},
    {SDL_SCANCODE_F12, Input::KEY_F12, "F12"},
    {SDL_SCANCODE_F13, Input::KEY_F13, "F13"},
    {SDL_SCANCODE_F14, Input::KEY_F14, "F14"},
    {SDL_SCANCODE_F15, Input::KEY_F15, "F15"},
    {SDL_SCANCODE_INTERNATIONAL2, Input::KEY_KANA, "KANA"},
    {SDL_SCANCODE_INTERNATIONAL4, Input::KEY_CONVERT, "CONVERT"},
    {SDL_SCANCODE_INTERNATIONAL5, Input::KEY_NOCONVERT, "NOCONVERT"},
    {SDL_SCANCODE_INTERNATIONAL3, Input::KEY_YEN, "YEN"},
    {SDL_SCANCODE_KP_EQUALS, Input::KEY_NUMPADEQUALS, "NUMPADEQUALS"},
    {SDL_SCANCODE_STOP, Input::KEY_STOP, "STOP"},
    {SDL_SCANCODE_KP_ENTER, Input::KEY_NUMPADENTER, "NUMPADENTER"},
    {SDL_SCANCODE_RCTRL, Input::KEY_RCONTROL, "RCONTROL"},
    {SDL_SCANCODE_KP_COMMA, Input::KEY_NUMPADCOMMA, "NUMPADCOMMA"},
    {SDL_SCANCODE_KP_DIVIDE, Input::KEY_DIVIDE, "DIVIDE"},
    {SDL_SCANCODE_PRINTSCREEN, Input::KEY_SYSRQ, "SYSRQ"},
    {SDL_SCANCODE_RALT, Input::KEY_RMENU, "RMENU"},
    {SDL_SCANCODE_PAUSE, Input::KEY_PAUSE, "PAUSE"},
    {SDL_SCANCODE_HOME, Input::KEY_HOME, "HOME"},
    {SDL_SCANCODE_UP, Input::KEY_UP, "UP"},
    {SDL_SCANCODE_PAGEUP, Input::KEY_PRIOR, "PRIOR"},
    {SDL_SCANCODE_LEFT, Input::KEY_LEFT, "LEFT"},
    {SDL_SCANCODE_RIGHT, Input::KEY_RIGHT, "RIGHT"},
    {SDL_SCANCODE_END, Input::KEY_END, "END"},
    {SDL_SCANCODE_DOWN, Input::KEY_DOWN, "DOWN"},
    {SDL_SCANCODE_PAGEDOWN, Input::KEY_NEXT, "NEXT"},
    {SDL_SCANCODE_INSERT, Input::KEY_INSERT, "INSERT"},
    {SDL_SCANCODE_DELETE, Input::KEY_DELETE, "DELETE"},
    {SDL_SCANCODE_LGUI, Input::KEY_LWIN, "LWIN"},
    {SDL_SCANCODE_RGUI, Input::KEY_RWIN, "RWIN"},
    {SDL_SCANCODE_APPLICATION, Input::KEY_APPS, "APPS"},
    {SDL_SCANCODE_POWER, Input::KEY_POWER, "POWER"},
    {SDL_SCANCODE_SLEEP, Input::KEY_SLEEP, "SLEEP"},
};
}  // namespace

// A linear scan over the whole array on each call, with no index or cache; the cost grows with the
// table, not with the input.
int KeyTable::toKey(int scancode) {
    for (const Entry& e : TABLE) {
        if (e.scancode == scancode) return e.key;
    }
    // A scancode with no row, such as SDL_SCANCODE_UNKNOWN (0), gives NO_KEY (-1) rather than 0,
    // so callers can drop the event.
    return NO_KEY;
}

// Scans every row, not just up to the first match, because one key number may come from several
// scancodes.
std::vector<int> KeyTable::scancodesOf(int key) {
    std::vector<int> result;
    for (const Entry& e : TABLE) {
        // Kept in table order: KEY_BACKSLASH gives BACKSLASH first, then NONUSHASH.
        if (e.key == key) result.push_back(e.scancode);
    }
    // Empty when no row carries the key number, so a caller looping over it tests nothing.
    return result;
}

// Stops at the first row with the key number; later rows with the same number are never consulted.
std::string KeyTable::getName(int key) {
    for (const Entry& e : TABLE) {
        if (e.key == key) return e.name;
    }
    // An unknown key number gives an empty name rather than throwing.
    return std::string();
}

}  // namespace tavix
