// Front-panel display: the words of the main list and of the question pages in the LCD's ten
// languages, kept as LCD text: plain characters, {n} for a glyph id and {1216:n} for a built-in 16x16
// glyph pair, and the reader that turns such a text into cells.
#pragma once

#include <string_view>
#include <vector>

#include "panel/lcd_glyphs.h"

enum class LcdWord {
    Ladder,
    FunBlock,
    Parameter,
    Run,
    Stop,
    DataRegister,
    ClearProg,
    Write,
    Read,
    Set,
    RtcSet,
    AnalogSet,
    Password,
    Language,
    Initial,
    Yes,
    No,
};
constexpr int LCD_WORD_COUNT = static_cast<int>(LcdWord::No) + 1;
constexpr int LCD_LANGUAGES = 10;  // 1 English .. 10 Turkish

// The LCD text of a word in a language 1..10; a language outside them shows the English word.
std::string_view LcdWordText(LcdWord word, int nLanguage);

// The cells of an LCD text. A brace that does not open a well-formed {n} or {1216:n} is read as a
// plain character (a blank).
std::vector<LcdGlyph> ParseLcdText(std::string_view text);
