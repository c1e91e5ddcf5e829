// Element parameter dialog, window-free: the two-hex-digit number fields of the block pages (an
// element number such as the first output of a shift block or the input of a PWM block). The field is
// checked on every change of its text, so a text the rule refuses never stays in it.
#pragma once

#include <string>
#include <string_view>

// What a field does with a changed text.
struct HexFieldResult {
    bool bAccepted = false;  // false: the field puts its previous text back
    std::string strText;     // the text the field keeps
    int nValue = 0;          // the number for the record (1 for an empty field or "0")
    int nCaret = 0;          // where the caret goes
};

// Checks the text of a two-digit field after a change, nCaret being the caret after it. An empty
// text and "0" are accepted as the number 01 while the field keeps them; "00" is refused; one
// character is read with a leading "0". A third character typed into the full field overtypes the
// one right of the caret (the first one at either end), so the field keeps two characters. Both
// characters must be hex digits and the number must lie in 1..nMax; with bClampToMax a larger number
// is taken as nMax and the field shows it. The caret goes after a single character, to the start of
// a full field when it stood at its end, and stays otherwise.
HexFieldResult CheckHexNumberField(std::string_view strText, int nCaret, int nMax, bool bClampToMax = false);
