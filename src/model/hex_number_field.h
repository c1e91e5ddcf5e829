// Element parameter dialog, window-free: the two-hex-digit number fields of the block pages (an
// element number such as a reference of a preset, an input of a block, the first output of a shift
// block). Every page checks such a field on each change of its text with the one rule below and the one
// table of the highest number each element kind has, so a text the rule refuses never stays in it.
#pragma once

#include <string>
#include <string_view>

// What a field does with a changed text.
struct HexFieldResult {
    bool bAccepted = false;  // false: the field puts its previous text back and nothing is written
    std::string strText;     // the text the field keeps
    int nNumber = 0;         // the number for the record (1 for an empty field or "0")
    int nCaret = 0;          // where the caret goes
};

// Checks the text of a two-digit field after a change, nCaret being the caret after it. An empty
// text and "0" are accepted as the number 01 while the field keeps them; "00" is refused; one
// character is read with a leading "0". A third character typed into the full field overtypes the
// one right of the caret (the first one at either end), so the field keeps two characters. Both
// characters must be hex digits (either case) and the number must lie in 1..nMax; with bClampToMax a
// larger number is taken as nMax and the field shows it. The caret goes after the end when one
// character is left, to the start of a full field when it stood at its end, and stays otherwise.
HexFieldResult CheckHexNumberField(std::string_view strText, int nCaret, int nMax, bool bClampToMax = false);

// The highest number a typed two-digit element number may name for an element kind: I, X, Y 0C;
// Z 04; Q 08; M, N 3F; T, C, R, G, H 1F; L 08; P 02; V, A 08; AT, AQ 04; DR F0; AS, MD 1F; PI, MX,
// AR, MU 0F; on a 200-line program M, N, T, C, R, G, H, AS and MD stop at 0F. 0 for a kind without
// numbers.
int TypedNumberLimit(int nKind, bool bLimit200);

// The rule for an element of kind nKind: its limit from the table, and a DR number beyond the last
// register taken as the last one.
HexFieldResult CheckTypedNumber(std::string_view strText, int nCaret, int nKind, bool bLimit200);

// The element kind of a contact letter of the block pages' input lists (either case); 0 for others.
int ElementKindOfContactLetter(char cLetter);
// The element kind of entry nEntry of an operand-source list (g_strOperandKinds); 0 for the constant.
int ElementKindOfOperandEntry(int nEntry);
