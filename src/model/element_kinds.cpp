// Application core: the kind of a coil cell, and the contact-source lists of the block pages, entry to
// contact letter. The 200-line program has no N contacts, so its lists are two entries shorter.
#include "model/element_kinds.h"

#include "model/hex_number_field.h"

namespace {

// Coil letters and their kinds. A letter listed twice names a two-letter block with the first prefix
// and the plain kind with any other; the rows with a prefix come first.
struct CoilLetterKind {
    uint8_t byPrefix;  // 0: any prefix
    uint8_t byLetter;
    int nKind;
};

constexpr CoilLetterKind COIL_LETTER_KINDS[] = {
    {'A', 'R', ekAR},       {'D', 'R', ekDR},   {'A', 'S', ekAS},      {0, 'R', ekRtc},
    {0, 'S', ekShift},      {0, 'Q', ekOutput}, {0, 'Y', ekExpOutput}, {0, 'M', ekMarker},
    {0, 'N', ekNMarker},    {0, 'T', ekTimer},  {0, 'C', ekCounter},   {0, 'G', ekAnalogCompare},
    {0, 'H', ekTextScreen}, {0, 'P', ekPwm},    {0, 'L', ekLink},      {0, 'D', ekMD},
    {0, 'I', ekPI},         {0, 'X', ekMX},     {0, 'U', ekMU},
};

}  // namespace

int ElemKindFromCoil(uint8_t byPrefix, uint8_t byLetter) {
    for (const CoilLetterKind& entry : COIL_LETTER_KINDS)
        if (entry.byLetter == byLetter && (entry.byPrefix == 0 || entry.byPrefix == byPrefix))
            return entry.nKind;
    return EK_NOT_A_BLOCK_COIL;
}

char ContactLetterFromIndex(int nIndex, bool bLimit200) {
    if (nIndex < 1 || nIndex > int(CONTACT_LETTERS_ALL.size()))
        return ' ';
    if (!bLimit200)
        return CONTACT_LETTERS_ALL[size_t(nIndex - 1)];
    // Entries 21 and 22 lie past the short list; they still name its last two letters, not no letter.
    constexpr char LIMIT200_TAIL[] = {'r', 'g'};
    if (nIndex > int(g_strContactLetters.size()))
        return LIMIT200_TAIL[size_t(nIndex) - g_strContactLetters.size() - 1];
    return g_strContactLetters[size_t(nIndex - 1)];
}

int ContactIndexFromLetter(uint8_t byLetter, bool bLimit200) {
    if (byLetter == 'N')
        return 7;
    if (byLetter == 'n')
        return 18;
    const std::string_view letters = bLimit200 ? g_strContactLetters : CONTACT_LETTERS_ALL;
    const size_t nAt = letters.find(char(byLetter));
    return nAt == std::string_view::npos ? 0 : int(nAt) + 1;
}

int ContactNumberLimit(uint8_t byLetter, bool bLimit200) {
    return TypedNumberLimit(ElementKindOfContactLetter(char(byLetter)), bLimit200);
}

ContactRef ContactRefFromEntry(int nEntry, bool bLimit200) {
    const char cLetter = ContactLetterFromIndex(nEntry, bLimit200);
    if (nEntry == 0 || cLetter == ' ')
        return CONTACT_REF_NONE;
    return {uint8_t(cLetter), 1};
}
