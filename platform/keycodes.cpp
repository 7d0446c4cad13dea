// The one table that ties SDL scancodes, the game's set-1 key numbers and the characters keys type.
#include "platform/keycodes.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Translates between SDL scancodes, the game's key numbers and the characters keys type, all from
// one constant table. Two index arrays are derived from that table at compile time, one from key
// number to table row and one from scancode to key number, and a static_assert stops the build if
// a number or scancode is repeated. The lookups at the end check their argument's range and then
// read the arrays, so none of them searches the table. To add a key, one new row is enough; the
// arrays follow from it.
struct KeyEntry {
    // Used directly as an array index in makeScancodeIndex, so it has to lie below
    // SDL_NUM_SCANCODES.
    SDL_Scancode scancode;
    // Left Ctrl is 29 and right Ctrl, its extended twin, is 29 + 128 = 157. No row may use 0,
    // because the scancode lookup returns 0 for "no key".
    uint8_t code;        // set-1 scan code; extended (E0-prefixed) keys + 128
    // Must never be null, since keyCharacter builds a std::string from it; a key that types
    // nothing has an empty string instead.
    const char* plain;   // character on a US layout, "" when the key types none
    // Letters need their capital spelled out here, as nothing converts the case later. Keypad rows
    // repeat the plain character.
    const char* shifted; // the same with Shift held
};

// Set-1 numbering as keys.ini stores it. Keypad keys type their digit or sign regardless of Shift.
constexpr KeyEntry keyTable[] = {
    {SDL_SCANCODE_ESCAPE, 1, "", ""},
    {SDL_SCANCODE_1, 2, "1", "!"},
    {SDL_SCANCODE_2, 3, "2", "@"},
    {SDL_SCANCODE_3, 4, "3", "#"},
    {SDL_SCANCODE_4, 5, "4", "$"},
    {SDL_SCANCODE_5, 6, "5", "%"},
    {SDL_SCANCODE_6, 7, "6", "^"},
    {SDL_SCANCODE_7, 8, "7", "&"},
    {SDL_SCANCODE_8, 9, "8", "*"},
    {SDL_SCANCODE_9, 10, "9", "("},
    {SDL_SCANCODE_0, 11, "0", ")"},
    {SDL_SCANCODE_MINUS, 12, "-", "_"},
    {SDL_SCANCODE_EQUALS, 13, "=", "+"},
    {SDL_SCANCODE_BACKSPACE, 14, "", ""},
    {SDL_SCANCODE_TAB, 15, "", ""},
    {SDL_SCANCODE_Q, 16, "q", "Q"},
    {SDL_SCANCODE_W, 17, "w", "W"},
    {SDL_SCANCODE_E, 18, "e", "E"},
    {SDL_SCANCODE_R, 19, "r", "R"},
    {SDL_SCANCODE_T, 20, "t", "T"},
    {SDL_SCANCODE_Y, 21, "y", "Y"},
    {SDL_SCANCODE_U, 22, "u", "U"},
    {SDL_SCANCODE_I, 23, "i", "I"},
    {SDL_SCANCODE_O, 24, "o", "O"},
    {SDL_SCANCODE_P, 25, "p", "P"},
    {SDL_SCANCODE_LEFTBRACKET, 26, "[", "{"},
    {SDL_SCANCODE_RIGHTBRACKET, 27, "]", "}"},
    {SDL_SCANCODE_RETURN, 28, "", ""},
    {SDL_SCANCODE_LCTRL, 29, "", ""},
    {SDL_SCANCODE_A, 30, "a", "A"},
    {SDL_SCANCODE_S, 31, "s", "S"},
    {SDL_SCANCODE_D, 32, "d", "D"},
    {SDL_SCANCODE_F, 33, "f", "F"},
    {SDL_SCANCODE_G, 34, "g", "G"},
    {SDL_SCANCODE_H, 35, "h", "H"},
    {SDL_SCANCODE_J, 36, "j", "J"},
    {SDL_SCANCODE_K, 37, "k", "K"},
    {SDL_SCANCODE_L, 38, "l", "L"},
    {SDL_SCANCODE_SEMICOLON, 39, ";", ":"},
    {SDL_SCANCODE_APOSTROPHE, 40, "'", "\""},
    {SDL_SCANCODE_GRAVE, 41, "`", "~"},
    {SDL_SCANCODE_LSHIFT, 42, "", ""},
    {SDL_SCANCODE_BACKSLASH, 43, "\\", "|"},
    {SDL_SCANCODE_Z, 44, "z", "Z"},
    {SDL_SCANCODE_X, 45, "x", "X"},
    {SDL_SCANCODE_C, 46, "c", "C"},
    {SDL_SCANCODE_V, 47, "v", "V"},
    {SDL_SCANCODE_B, 48, "b", "B"},
    {SDL_SCANCODE_N, 49, "n", "N"},
    {SDL_SCANCODE_M, 50, "m", "M"},
    {SDL_SCANCODE_COMMA, 51, ",", "<"},
    {SDL_SCANCODE_PERIOD, 52, ".", ">"},
    {SDL_SCANCODE_SLASH, 53, "/", "?"},
    {SDL_SCANCODE_RSHIFT, 54, "", ""},
    {SDL_SCANCODE_KP_MULTIPLY, 55, "*", "*"},
    {SDL_SCANCODE_LALT, 56, "", ""},
    {SDL_SCANCODE_SPACE, 57, " ", " "},
    {SDL_SCANCODE_CAPSLOCK, 58, "", ""},
    {SDL_SCANCODE_F1, 59, "", ""},
    {SDL_SCANCODE_F2, 60, "", ""},
    {SDL_SCANCODE_F3, 61, "", ""},
    {SDL_SCANCODE_F4, 62, "", ""},
    {SDL_SCANCODE_F5, 63, "", ""},
    {SDL_SCANCODE_F6, 64, "", ""},
    {SDL_SCANCODE_F7, 65, "", ""},
    {SDL_SCANCODE_F8, 66, "", ""},
    {SDL_SCANCODE_F9, 67, "", ""},
    {SDL_SCANCODE_F10, 68, "", ""},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69, "", ""},
    {SDL_SCANCODE_SCROLLLOCK, 70, "", ""},
    {SDL_SCANCODE_KP_7, 71, "7", "7"},
    {SDL_SCANCODE_KP_8, 72, "8", "8"},
    {SDL_SCANCODE_KP_9, 73, "9", "9"},
    {SDL_SCANCODE_KP_MINUS, 74, "-", "-"},
    {SDL_SCANCODE_KP_4, 75, "4", "4"},
    {SDL_SCANCODE_KP_5, 76, "5", "5"},
    {SDL_SCANCODE_KP_6, 77, "6", "6"},
    {SDL_SCANCODE_KP_PLUS, 78, "+", "+"},
    {SDL_SCANCODE_KP_1, 79, "1", "1"},
    {SDL_SCANCODE_KP_2, 80, "2", "2"},
    {SDL_SCANCODE_KP_3, 81, "3", "3"},
    {SDL_SCANCODE_KP_0, 82, "0", "0"},
    {SDL_SCANCODE_KP_PERIOD, 83, ".", "."},
    {SDL_SCANCODE_NONUSBACKSLASH, 86, "\\", "|"},
    {SDL_SCANCODE_F11, 87, "", ""},
    {SDL_SCANCODE_F12, 88, "", ""},
    {SDL_SCANCODE_F13, 100, "", ""},
    {SDL_SCANCODE_F14, 101, "", ""},
    {SDL_SCANCODE_F15, 102, "", ""},
    {SDL_SCANCODE_INTERNATIONAL2, 112, "", ""}, // kana
    {SDL_SCANCODE_INTERNATIONAL1, 115, "", ""}, // ro
    {SDL_SCANCODE_INTERNATIONAL4, 121, "", ""}, // convert
    {SDL_SCANCODE_INTERNATIONAL5, 123, "", ""}, // no convert
    {SDL_SCANCODE_INTERNATIONAL3, 125, "", ""}, // yen
    {SDL_SCANCODE_KP_EQUALS, 141, "=", "="},
    {SDL_SCANCODE_AUDIOPREV, 144, "", ""},
    {SDL_SCANCODE_AUDIONEXT, 153, "", ""},
    {SDL_SCANCODE_KP_ENTER, 156, "", ""},
    {SDL_SCANCODE_RCTRL, 157, "", ""},
    {SDL_SCANCODE_MUTE, 160, "", ""},
    {SDL_SCANCODE_CALCULATOR, 161, "", ""},
    {SDL_SCANCODE_AUDIOPLAY, 162, "", ""},
    {SDL_SCANCODE_AUDIOSTOP, 164, "", ""},
    {SDL_SCANCODE_VOLUMEDOWN, 174, "", ""},
    {SDL_SCANCODE_VOLUMEUP, 176, "", ""},
    {SDL_SCANCODE_AC_HOME, 178, "", ""},
    {SDL_SCANCODE_KP_COMMA, 179, ",", ","},
    {SDL_SCANCODE_KP_DIVIDE, 181, "/", "/"},
    {SDL_SCANCODE_PRINTSCREEN, 183, "", ""},
    {SDL_SCANCODE_RALT, 184, "", ""},
    {SDL_SCANCODE_PAUSE, 197, "", ""},
    {SDL_SCANCODE_HOME, 199, "", ""},
    {SDL_SCANCODE_UP, 200, "", ""},
    {SDL_SCANCODE_PAGEUP, 201, "", ""},
    {SDL_SCANCODE_LEFT, 203, "", ""},
    {SDL_SCANCODE_RIGHT, 205, "", ""},
    {SDL_SCANCODE_END, 207, "", ""},
    {SDL_SCANCODE_DOWN, 208, "", ""},
    {SDL_SCANCODE_PAGEDOWN, 209, "", ""},
    {SDL_SCANCODE_INSERT, 210, "", ""},
    {SDL_SCANCODE_DELETE, 211, "", ""},
    {SDL_SCANCODE_LGUI, 219, "", ""},
    {SDL_SCANCODE_RGUI, 220, "", ""},
    {SDL_SCANCODE_APPLICATION, 221, "", ""},
    {SDL_SCANCODE_POWER, 222, "", ""},
    {SDL_SCANCODE_SLEEP, 223, "", ""},
    {SDL_SCANCODE_AC_SEARCH, 229, "", ""},
    {SDL_SCANCODE_AC_BOOKMARKS, 230, "", ""},
    {SDL_SCANCODE_AC_REFRESH, 231, "", ""},
    {SDL_SCANCODE_AC_STOP, 232, "", ""},
    {SDL_SCANCODE_AC_FORWARD, 233, "", ""},
    {SDL_SCANCODE_AC_BACK, 234, "", ""},
    {SDL_SCANCODE_COMPUTER, 235, "", ""},
    {SDL_SCANCODE_MAIL, 236, "", ""},
    {SDL_SCANCODE_MEDIASELECT, 237, "", ""},
};

// Index of each game key number in keyTable, -1 where the number names no key.
constexpr std::array<int16_t, 256> makeCodeIndex() {
    std::array<int16_t, 256> index{};
    // -1 has to mark the gaps because 0 is a valid row, the one for Escape.
    for (auto& i : index) i = -1;
    // Stores row positions, not key numbers: number 1 is in row 0, and number 86 is in row 83
    // because 84 and 85 have no row.
    for (size_t i = 0; i < std::size(keyTable); ++i) index[keyTable[i].code] = static_cast<int16_t>(i);
    return index;
}

// The game key number of each SDL scancode, 0 where the scancode has none.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> makeScancodeIndex() {
    // The zero fill is what later reads as "no key number", so scancodes without a row need no
    // further step.
    std::array<uint8_t, SDL_NUM_SCANCODES> index{};
    // Here the key number itself is stored, so this direction needs no second step through the
    // table.
    for (const KeyEntry& entry : keyTable) index[entry.scancode] = entry.code;
    return index;
}

// Each number and each scancode appears once, so the two lookups are inverse to each other.
constexpr bool tableIsOneToOne() {
    // Compares each row with the rows after it, which covers each pair once. The cost is quadratic
    // but is paid by the compiler, not at run time.
    for (size_t i = 0; i < std::size(keyTable); ++i)
        for (size_t j = i + 1; j < std::size(keyTable); ++j)
            if (keyTable[i].code == keyTable[j].code || keyTable[i].scancode == keyTable[j].scancode)
                return false;
    return true;
}
// Without this, a second row with number 28, say, would silently replace Return in the number
// index, while both scancodes still gave 28. Such a table does not compile.
static_assert(tableIsOneToOne());

// Being constexpr, both arrays are finished before the program starts, so the lookups work even
// from the constructors of global objects.
constexpr auto codeIndex = makeCodeIndex();
constexpr auto scancodeIndex = makeScancodeIndex();

} // namespace

int keyOfScancode(SDL_Scancode scancode) {
    // The bound equals the array's size. A scancode out of range gives 0, the same answer as one
    // without a row, so callers test for 0 alone.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return scancodeIndex[scancode];
}

SDL_Scancode scancodeOfKey(int code) {
    // The range tests must come first, as codeIndex[code] would otherwise read outside its 256
    // entries. Unlisted numbers such as 0 or 84 end here as well.
    if (code < 0 || code >= 256 || codeIndex[code] < 0) return SDL_SCANCODE_UNKNOWN;
    // Takes two steps, number to row and row to scancode: 157 gives SDL_SCANCODE_RCTRL, which
    // keyOfScancode turns back into 157.
    return keyTable[codeIndex[code]].scancode;
}

std::string keyCharacter(int code, bool shift) {
    // Uses the same test as scancodeOfKey, so a number has a character entry exactly when it has a
    // scancode.
    if (code < 0 || code >= 256 || codeIndex[code] < 0) return {};
    const KeyEntry& entry = keyTable[codeIndex[code]];
    // Number 30 gives "a", or "A" with Shift, while keypad number 71 gives "7" both ways. Return
    // (28) gives an empty string, just like an unknown number, so an empty result does not tell
    // the two apart.
    return shift ? entry.shifted : entry.plain;
}

} // namespace platform
