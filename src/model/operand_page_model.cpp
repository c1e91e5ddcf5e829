// Element parameter dialog, window-free: the operands of the arithmetic and analog block pages.
#include "model/operand_page_model.h"

#include <cstdio>
#include <cstdlib>

#include "model/shared_codes.h"
#include "res/string_ids.h"

namespace {

constexpr int KIND_ITEMS = int(g_strOperandKinds.size());
constexpr uint8_t NEGATIVE_TAG = uint8_t(okNegative) << 4;

bool Fits(std::span<const uint8_t> operand) {
    return operand.size() >= size_t(OPERAND_BYTES);
}

bool IsConstant(std::span<const uint8_t> operand) {
    return (operand[0] >> 4) <= okNegative;
}

std::string Format(const char* pszFormat, int nValue) {
    char sz[16];
    std::snprintf(sz, sizeof sz, pszFormat, nValue);
    return sz;
}

void WriteConstant(std::span<uint8_t> operand, int nValue) {
    const int nMagnitude = std::abs(nValue);
    operand[0] = uint8_t((nValue < 0 ? NEGATIVE_TAG : 0) | (nMagnitude / 10000));
    operand[1] = uint8_t((nMagnitude / 1000 % 10) << 4 | (nMagnitude / 100 % 10));
    operand[2] = uint8_t((nMagnitude / 10 % 10) << 4 | (nMagnitude % 10));
}

}  // namespace

int OperandKindItem(std::span<const uint8_t> operand) {
    if (!Fits(operand))
        return -1;
    if (IsConstant(operand))
        return OPERAND_ITEM_CONSTANT;
    const int nItem = (operand[0] >> 4) - 1;
    return nItem < KIND_ITEMS ? nItem : -1;
}

int OperandConstant(std::span<const uint8_t> operand) {
    if (!Fits(operand))
        return 0;
    const int nMagnitude = (operand[0] & 0x0F) * 10000 + BcdToInt(operand[1]) * 100 + BcdToInt(operand[2]);
    return (operand[0] >> 4) == okNegative ? -nMagnitude : nMagnitude;
}

std::string OperandConstantText(std::span<const uint8_t> operand) {
    return Format("%.5d", OperandConstant(operand));
}

OperandView ShowOperand(std::span<const uint8_t> operand, int nPlaceholder) {
    OperandView view;
    view.nKindItem = OperandKindItem(operand);
    view.bConstant = view.nKindItem == OPERAND_ITEM_CONSTANT;
    if (view.bConstant) {
        view.strConstant = OperandConstantText(operand);
        return view;
    }
    view.strConstant = Format("%.5d", nPlaceholder);
    if (Fits(operand))
        view.strNumber = Format("%.2X", operand[1]);
    return view;
}

bool StoreOperandConstant(std::span<uint8_t> operand, long nValue) {
    if (!Fits(operand) || nValue < OPERAND_CONSTANT_MIN || nValue > OPERAND_CONSTANT_MAX)
        return false;
    WriteConstant(operand, int(nValue));
    return true;
}

bool ChooseOperandKind(std::span<uint8_t> operand, int nItem, int nFreshConstant) {
    if (!Fits(operand) || nItem < 0 || nItem >= KIND_ITEMS || nItem == OperandKindItem(operand))
        return false;
    if (nItem == OPERAND_ITEM_CONSTANT) {
        WriteConstant(operand, nFreshConstant);
        return true;
    }
    operand[0] = uint8_t((nItem + 1) << 4);
    operand[1] = 1;
    operand[2] = 0;
    return true;
}

void StoreOperandNumber(std::span<uint8_t> operand, int nNumber) {
    if (Fits(operand) && !IsConstant(operand) && nNumber >= 1 && nNumber <= 0xFF)
        operand[1] = uint8_t(nNumber);
}

std::string LiveValueText(int nValue, bool bPadded) {
    std::string str = Format("%.5d", nValue);
    if (bPadded && str.size() == 5)
        str.insert(0, 1, ' ');
    return str;
}

unsigned AnalogModeTextId(int nMode) {
    return nMode >= 0 && nMode <= 3 ? res::IDS_ANALOG_MODE_FIRST + unsigned(nMode) : 0;
}
