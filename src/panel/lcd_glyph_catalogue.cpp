// Front-panel display: the LCD glyph catalogue. The fixed choices: the plain characters at their code
// + 247; the status digits and letters of elements that are on 55 below their plain glyphs; the
// accented capitals the LCD words of the languages need (391 É, 392 Ñ, 397 Ö, 415 Ć, 416 Ę, 417 Ł,
// 418 Ń, 420 Ś, 470 Á, 471 Ã, 473 Â, 475 È, 503 Ç); the Cyrillic capitals in alphabet order from 664 А
// (Ь before Ы and Ъ, so 691 Ь, 692 Ы, 696 Я) and the Turkish letters 705 Ç, 713 İ, 724 Ş, 727 Ü of the
// newer set. The rest of the device codes are chosen here: arrows and signs for codes 16..31, a
// Western set for 128..159, Polish and Central European letters in the older set, small Cyrillic
// letters and further Western letters in the newer set's free places, Greek letters and currency
// signs for 217..239, fractions and powers for 248..252.
#include "panel/lcd_glyph_catalogue.h"

#include <algorithm>

namespace {

// A run of consecutive ids, one UTF-8 character each.
struct GlyphRun {
    LcdGlyph nFirst;
    std::string_view strChars;
    LcdGlyphLook look;
};

constexpr GlyphRun GLYPH_RUNS[] = {
    {240, "0123456789", LcdGlyphLook::Inverse},
    {257, "ABCDEF", LcdGlyphLook::Inverse},
    {263, "↑↓←→▲▼◀▶«»≤≥±÷", LcdGlyphLook::Letter},  // codes 16..29
    {278, "¢", LcdGlyphLook::Letter},               // code 31
    {279, " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz",
     LcdGlyphLook::Letter},
    {375, "ÇüéâäàåçêëèïîìÄÅÉÑñôöòÖÜûùÿßáíóú", LcdGlyphLook::Letter},  // codes 128..159
    {413, "¡", LcdGlyphLook::Letter},                                 // the palette's picture of code 160
    // The older set, codes 161..216; 423 is also code 160.
    {414, "ĄĆĘŁŃÓŚŹŻąćęłńóśźż", LcdGlyphLook::Letter},
    {432, "ČĎĚŇŘŠŤŮŽÝčďěňřšťůžýŐŰőűĂŞŢăşţĞğİıØøŒœ", LcdGlyphLook::Letter},
    {470, "ÁÃ", LcdGlyphLook::Letter},
    {473, "Â", LcdGlyphLook::Letter},
    {475, "È", LcdGlyphLook::Letter},
    {480, "~", LcdGlyphLook::Letter},  // between the first and last number of a range
    {483, "Ê", LcdGlyphLook::Letter},
    {487, "αβγδεθλμπ", LcdGlyphLook::Letter},  // codes 217..225
    {499, "σΩΣ¥Ç£€", LcdGlyphLook::Letter},    // codes 232..238
    {507, "{|}~⌂", LcdGlyphLook::Letter},      // codes 123..127
    // The newer set, codes 161..216, Cyrillic and Turkish code pages.
    {646, "бвгджзийклмнптфцчш", LcdGlyphLook::Letter},
    {664, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯщыьюя", LcdGlyphLook::Letter},
    {702, "ÂÄÅÇÉÊËÎÏĞÍİÑÓÔÖÒÚÛÙØÆŞŒŸÜâçğıîşöüûêëï", LcdGlyphLook::Letter},
    {800, "½¼²³µ", LcdGlyphLook::Letter},  // codes 248..252
    {937, "×", LcdGlyphLook::Letter},      // code 241, also "Z SET is off"
    {970, "°", LcdGlyphLook::Letter},
};

// The line drawings: the block frame of the block pages, the marks of the LCD ladder listing and the
// home screen's marks.
constexpr LcdGlyphEntry GLYPH_DRAWINGS[] = {
    {277, "├", LcdGlyphLook::Drawing, "box-output"},  // code 30: the output of a block frame
    {371, "│", LcdGlyphLook::Drawing, "box-side"},
    {372, "╡", LcdGlyphLook::Drawing, "box-second-input"},
    {407, "┤", LcdGlyphLook::Drawing, "box-input"},
    {472, "└", LcdGlyphLook::Drawing, "box-bottom-left"},
    {474, "┘", LcdGlyphLook::Drawing, "box-bottom-right"},
    {476, "┐", LcdGlyphLook::Drawing, "box-top-right"},
    {477, "┌", LcdGlyphLook::Drawing, "box-top-left"},
    {482, "✓", LcdGlyphLook::Drawing, "check"},  // a password is set; Z SET is on
    {496, "↥", LcdGlyphLook::Drawing, "coil-set"},
    {497, "↧", LcdGlyphLook::Drawing, "coil-reset"},
    {498, "⚿", LcdGlyphLook::Drawing, "lock"},
    {506, "█", LcdGlyphLook::Drawing, "block-cursor"},  // also code 239
    {523, "−", LcdGlyphLook::Drawing, "minus"},
    {771, "○", LcdGlyphLook::Drawing, "coil"},
    {772, "┼", LcdGlyphLook::Drawing, "link-up-down"},
    {773, "┬", LcdGlyphLook::Drawing, "link-down"},
    {774, "┴", LcdGlyphLook::Drawing, "link-up"},
    {942, "─", LcdGlyphLook::Drawing, "wire"},
    {943, "╋", LcdGlyphLook::Drawing, "link-up-down-on"},
    {944, "┳", LcdGlyphLook::Drawing, "link-down-on"},
    {945, "┻", LcdGlyphLook::Drawing, "link-up-on"},
    {968, "■", LcdGlyphLook::Drawing, "module-found"},
    {969, "□", LcdGlyphLook::Drawing, "module-set"},
};

std::vector<LcdGlyphEntry> BuildCatalogue() {
    std::vector<LcdGlyphEntry> entries(std::begin(GLYPH_DRAWINGS), std::end(GLYPH_DRAWINGS));
    for (const GlyphRun& run : GLYPH_RUNS) {
        LcdGlyph nId = run.nFirst;
        for (size_t i = 0; i < run.strChars.size(); ++nId) {
            const size_t n = Utf8CharLength(static_cast<unsigned char>(run.strChars[i]));
            entries.push_back({nId, run.strChars.substr(i, n), run.look, {}});
            i += n;
        }
    }
    std::ranges::sort(entries, {}, &LcdGlyphEntry::nId);
    return entries;
}

}  // namespace

const std::vector<LcdGlyphEntry>& LcdGlyphCatalogue() {
    static const std::vector<LcdGlyphEntry> s_entries = BuildCatalogue();
    return s_entries;
}

const LcdGlyphEntry* FindLcdGlyph(LcdGlyph nId) {
    const auto& entries = LcdGlyphCatalogue();
    const auto it = std::ranges::lower_bound(entries, nId, {}, &LcdGlyphEntry::nId);
    return it != entries.end() && it->nId == nId ? &*it : nullptr;
}
