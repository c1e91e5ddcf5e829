// Application core: the contact-source lists of the block pages, entry to contact letter.
// The 200-line program has no N contacts, so its lists are two entries shorter.
#include "model/element_kinds.h"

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
