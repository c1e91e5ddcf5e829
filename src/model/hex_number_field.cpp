// Element parameter dialog, window-free: the two-hex-digit number fields of the block pages.
#include "model/hex_number_field.h"

#include "model/shared_codes.h"

HexFieldResult CheckHexNumberField(std::string_view strText, int nCaret, int nMax, bool bClampToMax) {
    HexFieldResult result;
    std::string strField(strText);
    int nPos = nCaret;
    if (strField.size() == 3) {
        // The typed character stands left of the caret; the one it overtypes is the next one.
        const size_t nGone = nPos > 0 && nPos < 3 ? size_t(nPos) : 0;
        strField.erase(nGone, 1);
        if (int(nGone) < nPos)
            --nPos;
    }
    if (strField.size() > 2 || strField == "00")
        return result;
    if (strField.empty() || strField == "0") {
        result = {true, strField, 1, nPos};
        return result;
    }
    const std::string strDigits = strField.size() == 1 ? "0" + strField : strField;
    int nValue = HexNumberValue(strDigits[0], strDigits[1]);
    if (nValue < 1)
        return result;
    if (nValue > nMax) {
        if (!bClampToMax)
            return result;
        nValue = nMax;
        strField = std::string{HexDigit(uint8_t(nMax >> 4)), HexDigit(uint8_t(nMax & 0x0F))};
    }
    result.bAccepted = true;
    result.strText = strField;
    result.nValue = nValue;
    if (strField.size() == 1)
        result.nCaret = 1;
    else if (nPos >= 2)
        result.nCaret = 0;
    else
        result.nCaret = nPos < 0 ? 0 : nPos;
    return result;
}
