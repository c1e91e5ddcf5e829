// Front-panel display: the fixed words of the PASSWORD, SET, LANGUAGE, ANALOG SET and INITIAL pages
// and of a held DEL's questions in the LCD's ten languages, as LCD text ({n} a glyph id, {1216:n} a
// built-in 16x16 glyph pair), the page words each with the column of its line it starts in. A
// language outside 1..10 shows the English word.
#pragma once

#include <cstdint>
#include <string_view>

// A page word and its first column.
struct PageWord {
    std::string_view text;
    int nColumn = 0;
};

// The words of the three SET sub-pages, four to a sub-page in line order (the third has two).
enum class SetWord : uint8_t {
    Id,
    RemoteIo,
    Backlight,
    MKeep,
    IoNumber,
    IoAlarm,
    CKeep,
    ZSet,
    VComm,
    DataReg,
};
constexpr int SET_WORD_COUNT = static_cast<int>(SetWord::DataReg) + 1;

PageWord SetWordText(SetWord word, int nLanguage);
// The ANALOG SET page's words, the same on both channels' lines: the gain word of a channel's first
// line and the offset word of its second.
PageWord AnalogGainWord(int nLanguage);
PageWord AnalogOffsetWord(int nLanguage);
// Language n's name in its own language (1..10, else English), whatever language the LCD shows.
std::string_view LanguageNameText(int nLanguage);
// The INITIAL page's block-diagram choice.
std::string_view FbdWordText(int nLanguage);
// The questions of a held DEL: deleting the listing's line (its number goes in columns 9..11 over
// the "nnn" the text holds there) and clearing a block; and the line under both.
std::string_view DeleteLineQuestionText(int nLanguage);
std::string_view ClearBlockQuestionText(int nLanguage);
inline constexpr std::string_view QUESTION_ANSWER_LINE = "ESC ?   OK ?";
