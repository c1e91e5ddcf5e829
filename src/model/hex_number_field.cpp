// Element parameter dialog, window-free: the two-hex-digit number fields of the block pages.
#include "model/hex_number_field.h"

#include <algorithm>
#include <iterator>

#include "model/element_kinds.h"
#include "model/shared_codes.h"

namespace {

constexpr int TYPED_DIGITS = 2;

// Both limits are inclusive, since CheckHexNumberField refuses or clamps only a number greater
// than the limit.
struct KindLimit {
    int nKind;
    int nLimit;     // on a 300-line program
    int nLimit200;  // on a 200-line program
};

// Searched by kind, so the order of rows is free. A kind left out gets limit 0 from
// TypedNumberLimit, and its field then accepts nothing but an empty text or "0".
constexpr KindLimit TYPED_NUMBER_LIMITS[] = {
    {ekInput, 0x0C, 0x0C},
    {ekExpInput, 0x0C, 0x0C},
    {ekExpOutput, 0x0C, 0x0C},
    {ekZInput, 0x04, 0x04},
    {ekOutput, 0x08, 0x08},
    {ekMarker, 0x3F, 0x0F},
    {ekNMarker, 0x3F, 0x0F},
    {ekTimer, 0x1F, 0x0F},
    {ekCounter, 0x1F, 0x0F},
    {ekRtc, 0x1F, 0x0F},
    {ekAnalogCompare, 0x1F, 0x0F},
    {ekTextScreen, 0x1F, 0x0F},
    {ekLink, 0x08, 0x08},
    {ekPwm, 0x02, 0x02},
    {ekV, 0x08, 0x08},
    {ekA, 0x08, 0x08},
    {ekAT, 0x04, 0x04},
    {ekAQ, 0x04, 0x04},
    {ekDR, 0xF0, 0xF0},
    {ekAS, 0x1F, 0x0F},
    {ekMD, 0x1F, 0x0F},
    {ekPI, 0x0F, 0x0F},
    {ekMX, 0x0F, 0x0F},
    {ekAR, 0x0F, 0x0F},
    {ekMU, 0x0F, 0x0F},
};

struct LetterKind {
    char cLetter;
    int nKind;
};

// Capitals only: ElementKindOfContactLetter folds a small letter to its capital before it searches
// here.
constexpr LetterKind CONTACT_LETTER_KINDS[] = {
    {'I', ekInput},     {'X', ekExpInput}, {'Z', ekZInput},        {'Q', ekOutput},
    {'Y', ekExpOutput}, {'M', ekMarker},   {'N', ekNMarker},       {'T', ekTimer},
    {'C', ekCounter},   {'R', ekRtc},      {'G', ekAnalogCompare},
};

// In the order of g_strOperandKinds.
constexpr int OPERAND_ENTRY_KINDS[] = {ekNone, ekV,  ekA,  ekTimer, ekCounter, ekAT, ekAQ,
                                       ekDR,   ekAS, ekMD, ekPI,    ekMX,      ekAR};
// This catches a missing or extra entry, not a wrong order; the two lists are matched by index
// alone.
static_assert(std::size(OPERAND_ENTRY_KINDS) == g_strOperandKinds.size());

}  // namespace

// The result starts out as refused, so each early return before bAccepted is set rejects the text.
HexFieldResult CheckHexNumberField(std::string_view strText, int nCaret, int nMax, bool bClampToMax) {
    HexFieldResult result;
    std::string strField(strText);
    int nPos = std::clamp(nCaret, 0, int(strField.size()));
    // With "1A" in the field, typing 2 after the 1 gives "12A" with the caret at 2; index 2 is
    // erased and "12" remains. Typing 2 at the end gives "1A2" with the caret at 3; the first
    // character goes and "A2" remains.
    if (strField.size() == TYPED_DIGITS + 1) {
        // The typed character stands left of the caret and takes the place of its neighbour on the
        // right, or at the end of the first, so typing on never makes the field longer.
        strField.erase(nPos > 0 && nPos < TYPED_DIGITS + 1 ? size_t(nPos) : 0, 1);
        nPos = std::min(nPos, TYPED_DIGITS);
    }
    if (strField.size() > TYPED_DIGITS)
        return result;
    // This comes before the limit test, so clearing the field works even for a kind whose limit is
    // 0.
    if (strField.empty() || strField == "0") {
        result = {true, strField, 1, int(strField.size())};
        return result;
    }
    const std::string strDigits = strField.size() == 1 ? "0" + strField : strField;
    int nValue = HexNumberValue(strDigits[0], strDigits[1]);
    // Testing nMax here also keeps the clamp below from ever producing the number 00.
    if (nValue < 1 || nMax < 1)
        return result;
    if (nValue > nMax) {
        if (!bClampToMax)
            return result;
        nValue = nMax;
        // The text is rewritten along with the number so that the two agree: with nMax F0, a typed
        // "F5" becomes "F0".
        strField = {HexDigit(uint8_t(nMax >> 4)), HexDigit(uint8_t(nMax & 0x0F))};
    }
    result.bAccepted = true;
    result.strText = strField;
    result.nNumber = nValue;
    // Going back to the start lets the next typed digit overtype the first one, so a new number
    // can be typed straight over a full field.
    result.nCaret = strField.size() == 1 ? 1 : nPos == TYPED_DIGITS ? 0 : nPos;
    return result;
}

int TypedNumberLimit(int nKind, bool bLimit200) {
    const auto* pEntry = std::ranges::find(TYPED_NUMBER_LIMITS, nKind, &KindLimit::nKind);
    if (pEntry == std::end(TYPED_NUMBER_LIMITS))
        return 0;
    return bLimit200 ? pEntry->nLimit200 : pEntry->nLimit;
}

HexFieldResult CheckTypedNumber(std::string_view strText, int nCaret, int nKind, bool bLimit200) {
    // The last data register stands for every number past it.
    return CheckHexNumberField(strText, nCaret, TypedNumberLimit(nKind, bLimit200), nKind == ekDR);
}

int ElementKindOfContactLetter(char cLetter) {
    const char cUpper = (cLetter >= 'a' && cLetter <= 'z') ? char(cLetter - 'a' + 'A') : cLetter;
    const auto* pEntry = std::ranges::find(CONTACT_LETTER_KINDS, cUpper, &LetterKind::cLetter);
    return pEntry == std::end(CONTACT_LETTER_KINDS) ? ekNone : pEntry->nKind;
}

// An entry outside the list gives ekNone, the same answer as entry 0, so callers can't tell the
// two apart.
int ElementKindOfOperandEntry(int nEntry) {
    return nEntry >= 0 && nEntry < int(std::size(OPERAND_ENTRY_KINDS)) ? OPERAND_ENTRY_KINDS[nEntry] : ekNone;
}
