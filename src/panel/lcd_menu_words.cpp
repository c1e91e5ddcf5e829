// Front-panel display: the menu's words in the LCD's languages and the reader of LCD text.
#include "panel/lcd_menu_words.h"

#include <array>
#include <charconv>

namespace {

// One row per word in the order of LcdWord, one column per language. The Russian ANALOG SET word
// starts its second part with {680} as the relay's own LCD shows it.
constexpr std::array<std::array<std::string_view, LCD_LANGUAGES>, LCD_WORD_COUNT> LCD_WORDS = {{
    {{"LADDER", "{391}CHELLE", "ESCALA", "LADDER", "LEITER", "LADDER", "{1216:16}{1216:17}{1216:18}",
      "DIAGRAM", "LADDER", "LADDER"}},  // LADDER
    {{"FUN.BLOCK", "FUN.BLOC", "FUN.BLOQUE", "FUN.BLOCCO", "FUN.BLOCK", "BLOCK FUN.",
      "{1216:19}{1216:20}{1216:21}", "BLOK FUNKCY.", "{685}{684}{678}{675}{687}.{665}{676}{679}{675}",
      "FONK.BLOK"}},  // FUN.BLOCK
    {{"PARAMETER", "PARAM{475}TRE", "PAR{470}METRO", "PARAMETRO", "PARAMETER", "PAR{473}METRO",
      "{1216:79}{1216:80}", "PARAMETR", "{680}{664}{681}{664}{677}{669}{683}{681}",
      "PARAMETRE"}},  // PARAMETER
    {{"RUN", "RUN", "RUN", "RUN", "RUN", "RUN", "{1216:22}{1216:23}", "RUN", "{680}{684}{682}{675}",
      "RUN"}},  // RUN
    {{"STOP", "STOP", "STOP", "STOP", "STOP", "STOP", "{1216:24}{1216:25}", "STOP", "{682}{683}{679}{680}",
      "STOP"}},  // STOP
    {{"DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER", "DATA REGISTER",
      "DR{1216:89}{1216:75}{1216:77}", "DATA REGISTER",
      "{668}{664}{678}{678}{692}{669} {681}{669}{667}{673}{682}.", "VERI REGISTER"}},  // DATA REGISTER
    {{"CLEAR PROG.", "EFFAC.PROG.", "BORR.PROG.", "CANC.PROG.", "L{397}ESC.PROG.", "LIMPAR PROG",
      "{1216:26}{1216:27}{1216:28}{1216:29}", "WYCZY{420}{415} PROG.",
      "{684}{668}{664}{676}{673}{683}{691} {680}{681}{679}{667}{681}", "PROG TEM{713}ZLE"}},  // CLEAR PROG.
    {{"WRITE", "{391}CRIRE", "ESCRIBIR", "SCRIVERE", "SCHREIBEN", "ESCREVER",
      "{1216:81}{1216:31}{1216:32}{1216:33}{1216:34}", "PISZ", "{672}{664}{680}{673}{682}{664}{683}{691}",
      "YAZ"}},  // WRITE
    {{"READ", "LIRE", "LEER", "LEGGERE", "LESEN", "LER", "{1216:30}{1216:78}{1216:32}{1216:33}{1216:34}",
      "WCZYTAJ", "{682}{688}{673}{683}{664}{683}{691}", "OKU"}},  // READ
    {{"SET", "ENSEMBLE", "FIJE", "SET", "SATZ", "CONFIG.", "{1216:82}{1216:83}{1216:35}{1216:55}", "USTAW",
      "{678}{664}{682}{683}{681}{679}{674}{675}{673}", "AYARLA"}},  // SET
    {{"RTC SET", "RTC ENS.", "RTC FIJE", "RTC SET", "RTC SAT.", "CONFIG.RTC",
      "{1216:37}{1216:59}{1216:35}{1216:55}", "USTAW RTC",
      "{678}{664}{682}{683}{681}{679}{674}{675}{664} RTC", "RTC AYARLA"}},  // RTC SET
    {{"ANALOG SET", "ANALOG ENS.", "AN{470}LOG FIJE", "ANALOG SET", "ANALOG SAT.", "CONF.AN{470}LOG",
      "{1216:71}{1216:72}{1216:73}{1216:35}{1216:55}", "USTAW ANALOG",
      "{664}{678}{664}{680}.{678}{664}{682}{683}{681}-{675}{673}", "ANALOGU SET"}},  // ANALOG SET
    {{"PASSWORD", "MOT PASSE", "CONTRASE{392}A", "PASSWORD", "KENNWORT", "SENHA",
      "{1216:39}{1216:40}{1216:35}{1216:55}", "HAS{417}O", "{680}{664}{681}{679}{676}{691}",
      "{724}{713}FRE"}},  // PASSWORD
    {{"LANGUAGE", "LANGUE", "IDIOMA", "LINGUA", "SPRACHE", "IDIOMA", "{1216:41}{1216:42}{1216:43}{1216:44}",
      "J{416}ZYK", "{696}{672}{692}{675}", "D{713}L"}},  // LANGUAGE
    {{"INITIAL", "INITIALE", "INICIAL", "INIZIALE", "INITIALE", "EDICAO",
      "{1216:28}{1216:29}{1216:43}{1216:35}{1216:55}", "INICJUJ", "{666}{692}{665}{679}{681}",
      "BA{724}LANGI{705}"}},                                                              // INITIAL
    {{"YES", "OUI", "SI", "SI", "JA", "SIM", "{1216:51}", "TAK", "{668}{664}", "EVET"}},  // YES
    {{"NO", "NON", "NO", "NO", "NEIN", "N{471}O", "{1216:52}", "NIE", "{678}{669}{683}", "HAYIR"}},  // NO
}};

// The number at the start of a text and the characters it took; 0 characters for none.
size_t ReadNumber(std::string_view text, int& nValue) {
    // from_chars needs no terminating zero, so the view's length alone bounds the read. It skips
    // no leading blanks and takes no plus sign, so such a text counts as having no number.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), nValue);
    // For "391}CHELLE" the value is 391 and the result 3. A number too big for an int sets an
    // error and leaves nValue as it was, so callers must test the count before they use the value.
    return result.ec == std::errc() ? static_cast<size_t>(result.ptr - text.data()) : 0;
}

}  // namespace

// The view points at a string literal of the table, so it stays valid for the whole run and nobody
// frees it. The word is not range-checked and must be one of the enumerators.
std::string_view LcdWordText(LcdWord word, int nLanguage) {
    // Languages count from 1 and columns from 0: language 10 reads column 9, while 0 or 11 falls
    // back to column 0.
    const int nColumn = nLanguage >= 1 && nLanguage <= LCD_LANGUAGES ? nLanguage - 1 : 0;
    return LCD_WORDS[static_cast<size_t>(word)][static_cast<size_t>(nColumn)];
}

// One text character does not mean one cell: "{391}CHELLE" gives 7 cells, 391 and six letters, and
// "{1216:16}" gives 2. Callers that place or centre a word must measure the result, not the text.
std::vector<LcdGlyph> ParseLcdText(std::string_view text) {
    std::vector<LcdGlyph> cells;
    // The loop header has no step because each branch moves i past just what it has read.
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '{') {
            int nFirst = 0, nSecond = 0;
            // With the brace as the last character the substring is empty, which substr allows,
            // and the count comes back 0.
            const size_t nA = ReadNumber(text.substr(i + 1), nFirst);
            size_t j = i + 1 + nA;
            // A count of 0 rejects "{}", and the bounds test rejects an unclosed "{391" before
            // text[j] is read.
            if (nA > 0 && j < text.size() && text[j] == '}') {
                cells.push_back(nFirst);
                i = j + 1;
                continue;
            }
            // The first number of a pair may be any, not only 1216.
            if (nA > 0 && j < text.size() && text[j] == ':') {
                const size_t nB = ReadNumber(text.substr(j + 1), nSecond);
                // In "{1216:16}" at i = 0 the colon is at j = 5, nB is 2 and k = 8 is the closing
                // brace, so reading goes on at 9.
                const size_t k = j + 1 + nB;
                if (nB > 0 && k < text.size() && text[k] == '}') {
                    // The two numbers must stay in neighbouring cells in this order, as the second
                    // belongs to the glyph before it.
                    cells.push_back(nFirst);
                    cells.push_back(nSecond);
                    i = k + 1;
                    continue;
                }
            }
        }
        // A malformed brace ends up here too. Only the brace is consumed, so its digits follow as
        // ordinary characters: "{12" gives three cells.
        cells.push_back(CharToGlyph(text[i]));
        ++i;
    }
    return cells;
}
