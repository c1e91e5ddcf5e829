// Front-panel display: the words of the settings pages of the main menu in the LCD's languages.
#include "panel/pages/menu_page_words.h"

#include <array>

namespace {

// Holds the settings pages' words as constant tables with one column per LCD language, and hands
// them out through small lookup functions. Each lookup passes its language number through
// LanguageColumn, which falls back to English, so a bad language setting still gives a text.
// Entries are LCD text: a number in braces is a glyph and {1216:n} a double-width character, so
// the length of a string is not its width on the LCD. Some entries also carry the column where the
// word starts.
constexpr int LANGUAGES = 10;
using LanguageRow = std::array<PageWord, LANGUAGES>;

// One row per SetWord, one column per language (1 English .. 10 Turkish). Three languages move the
// BACKLIGHT word to column 4. The Russian REMOTE I/O word has {680} in its fourth cell, as the relay's
// own LCD shows it.
constexpr std::array<LanguageRow, SET_WORD_COUNT> SET_WORDS = {{
    {{{"ID SET"},
      {"ID ENS"},
      {"ID FIJE"},
      {"ID SET"},
      {"ID SAT."},
      {"CONFIG.ID"},
      {"ID {1216:35}{1216:55}"},
      {"USTAW ID"},
      {"{672}{664}{668}{664}{678}{673}{669} ID"},
      {"ID AYARLA"}}},
    {{{"REMOTE I/O"},
      {"REMOTE I/O"},
      {"ALEJADO IO"},
      {"REMOTE I/O"},
      {"REMOTE I/O"},
      {"E/S REMOTE"},
      {"{1216:1}{1216:2} I/O"},
      {"ZDALNE I/O"},
      {"{684}{668}{664}{680}{669}{678}{678}{692}{674} I/O"},
      {"UZAK I/O"}}},
    {{{"BACKLIGHT"},
      {"CONTRE-jour"},
      {"CONTRALUZ", 4},
      {"LAMPADINA", 4},
      {"LICHT"},
      {"BACKLIGHT"},
      {"{1216:47}{1216:48}", 4},
      {"POD{420}WIETL."},
      {"{680}{679}{668}{682}{666}{669}{683}{675}{664}"},
      {"ARKA I{724}IK"}}},
    {{{"M KEEP"},
      {"M MAINTENEZ"},
      {"M CONSERVE"},
      {"M RITENTIVA"},
      {"M UNTERHALT"},
      {"M RETENTIVO"},
      {"M {1216:56}{1216:57}"},
      {"M TRZYMAJ"},
      {"{677} {682}{679}{686}{681}{664}{678}{673}{683}{691}"},
      {"M SAKLA"}}},
    {{{"I/O NUMBER:"},
      {"I/O NUMBER:"},
      {"I/O NUMBER:"},
      {"I/O NUMBER:"},
      {"I/O NUMBER:"},
      {"I/O NUMBER:"},
      {"I/O{1216:71}{1216:21}"},
      {"I/O NUMBER:"},
      {"{678}{679}{677}{669}{681} I/O"},
      {"I/O NUMARASI"}}},
    {{{"I/O ALARM"},
      {"I/O ALARM"},
      {"I/O ALARM"},
      {"I/O ALARM"},
      {"I/O ALARM"},
      {"ALARME I/O"},
      {"I/O{1216:88}{1216:87}"},
      {"ALARM I/O"},
      {"{679}{689}{673}{665}{675}{664} I/O"},
      {"I/O ALARMI"}}},
    {{{"C KEEP"},
      {"C MAINTENEZ"},
      {"C CONSERVE"},
      {"C RITENTIVA"},
      {"C UNTERHALT"},
      {"C RETENTIVO"},
      {"C{1216:56}{1216:57}"},
      {"C TRZYMAJ"},
      {"C {682}{679}{686}{681}{664}{678}{673}{683}{691}"},
      {"C SAKLA"}}},
    {{{"Z SET"},
      {"Z ENS"},
      {"Z FIJE"},
      {"Z SET"},
      {"Z SAT."},
      {"CONFIG.Z"},
      {"Z {1216:35}{1216:55}"},
      {"USTAW Z"},
      {"Z {678}{664}{682}{683}{681}-{675}{673}"},
      {"EkranGiris"}}},
    {{{"V COMM SET"},
      {"V COMM SET"},
      {"V COMM SET"},
      {"V COMM SET"},
      {"V COMM SET"},
      {"V COMM SET"},
      {"V COMM SET"},
      {"USTAW V COMM."},
      {"{682}{666}{696}{672}{673} {678}{664}{682}{683}-{675}{673}"},
      {"V COMM"}}},
    {{{"DATA REG."},
      {"DATA REG."},
      {"DATA REG."},
      {"DATA REG."},
      {"DATA REG."},
      {"DATA REG."},
      {"DATA REG."},
      {"USTAW DR."},
      {"DR {678}{664}{682}{683}-{675}{673}"},
      {"DR AYARLA"}}},
}};

// The ANALOG SET words: the gain word always from column 4, the offset word from a column of its own.
constexpr LanguageRow ANALOG_GAIN_WORDS = {{{"GAIN", 4},
                                            {"GAIN", 4},
                                            {"AUME", 4},
                                            {"GUAD", 4},
                                            {"GEWI", 4},
                                            {"GANHO", 4},
                                            {"{1216:62}{1216:63}", 4},
                                            {"WZMOCN", 4},
                                            {"{677}{678}{679}{671}{673}.", 4},
                                            {"KAZAN{705}", 4}}};
// The longer words start further left so that they end where OFFSET does: six cells from column 4,
// seven from column 3 and eight from column 2 each end in column 9.
constexpr LanguageRow ANALOG_OFFSET_WORDS = {{{"OFFSET", 4},
                                              {"EXCENT", 4},
                                              {"COMPEN", 4},
                                              {"OFFSET", 4},
                                              {"VERSATZ", 3},
                                              {"OFFSET", 4},
                                              {"{1216:54}{1216:0}", 4},
                                              {"OFFSET", 4},
                                              {"{682}{677}{669}{690}{669}{678}{673}{669}", 2},
                                              {"E{724}{713}K", 4}}};

// Each name is written in its own language, so here the language number selects which language is
// named. The position is the number minus one, and a new language must go to the same place in
// every table of this file. An entry left out would still compile, because std::array fills the
// end with empty texts.
constexpr std::array<std::string_view, LANGUAGES> LANGUAGE_NAMES = {"ENGLISH",
                                                                    "FRAN{503}AIS",
                                                                    "ESPA{392}OL",
                                                                    "ITALIANO",
                                                                    "DEUTSCH",
                                                                    "PORTUGUES",
                                                                    "{1216:49}{1216:50}{1216:36}{1216:46}",
                                                                    "POLSKI",
                                                                    "{683}{684}{682}{682}{675}{673}{674}",
                                                                    "T{727}RK{705}E"};

// Chinese, language 7, stands at index 6 and needs ten cells for its five double-width characters,
// where the Latin entries need three.
constexpr std::array<std::string_view, LANGUAGES> FBD_WORDS = {
    "FBD", "FBD", "FBD", "FBD", "FBD", "FBD", "{1216:19}{1216:20}{1216:84}{1216:21}{1216:18}",
    "FDB", "FBD", "FBD"};

// Every text puts its "nnn" in columns 9..11, where DrawLcdDeleteLinePage writes the line number
// over it. Count cells rather than characters when changing one: "L{397}ESC. Ln" fills columns
// 0..8 because the braces stand for one glyph. A text that shifts the placeholder would leave some
// of its letters beside the number.
constexpr std::array<std::string_view, LANGUAGES> DELETE_LINE_QUESTIONS = {
    "DEL. Ln  nnn",
    "EFFAC. Lnnnn",
    "BORR. Ln nnn",
    "CANC. Ln nnn",
    "L{397}ESC. Lnnnn",
    "APAGAR Lnnnn",
    "{1216:26}{1216:27}{1216:23}   nnn",
    "USU{418} Ln  nnn",
    "{684}{668}{664}{676}{673}{683}{694}Lnnnn",
    "S{713}L SATIRnnn",
};

// These carry no place for a number, since the question leaves the lines above it as they are. The
// widest take twelve of the sixteen cells in a line.
constexpr std::array<std::string_view, LANGUAGES> CLEAR_BLOCK_QUESTIONS = {
    "CLEAR BLOCK",
    "EFFAC.BLOC",
    "BORR. BLOQUE",
    "CANC. BLOCCO",
    "L{397}ESC.BLOCK",
    "LIMPAR BLOCO",
    "{1216:26}{1216:27}{1216:19}{1216:20}{1216:21}",
    "USU{418} Blok",
    "{684}{668}{664}{676}{673}{683}{691} {665}{676}{679}{675}",
    "BLOGU S{713}L",
};

// Maps languages 1..10 to columns 0..9 and any other number to the English column: 7 gives 6,
// while 0 and 11 both give 0. The range is tested before the subtraction and the cast, as a
// negative number turned into size_t would index far outside the tables.
size_t LanguageColumn(int nLanguage) {
    return static_cast<size_t>(nLanguage >= 1 && nLanguage <= LANGUAGES ? nLanguage - 1 : 0);
}

}  // namespace

// The enumerator's value is the row, so the order of SetWord and the order of the rows in
// SET_WORDS must match. Only the language is checked; the word has to be a real enumerator below
// SET_WORD_COUNT.
PageWord SetWordText(SetWord word, int nLanguage) {
    return SET_WORDS[static_cast<size_t>(word)][LanguageColumn(nLanguage)];
}

PageWord AnalogGainWord(int nLanguage) {
    return ANALOG_GAIN_WORDS[LanguageColumn(nLanguage)];
}

// The start column varies with the language here, so a caller has to place the word by the
// returned column and not by a fixed one.
PageWord AnalogOffsetWord(int nLanguage) {
    return ANALOG_OFFSET_WORDS[LanguageColumn(nLanguage)];
}

// A number outside 1..10 gives "ENGLISH", so a caller listing the names must keep to that range
// itself.
std::string_view LanguageNameText(int nLanguage) {
    return LANGUAGE_NAMES[LanguageColumn(nLanguage)];
}

std::string_view FbdWordText(int nLanguage) {
    return FBD_WORDS[LanguageColumn(nLanguage)];
}

// The text still contains its "nnn" placeholder; the caller draws the text first and the number
// afterwards. The view points at a string literal and stays valid for the whole run.
std::string_view DeleteLineQuestionText(int nLanguage) {
    return DELETE_LINE_QUESTIONS[LanguageColumn(nLanguage)];
}

std::string_view ClearBlockQuestionText(int nLanguage) {
    return CLEAR_BLOCK_QUESTIONS[LanguageColumn(nLanguage)];
}
