// Element parameter dialog, window-free: the operands of the arithmetic and analog block pages.
#include "model/operand_page_model.h"

#include <cstdio>
#include <cstdlib>

#include "model/element_kinds.h"
#include "model/shared_codes.h"
#include "res/string_ids.h"

namespace {

// Decodes and edits the small fields that block records share: three-byte operands, two-byte
// contact inputs and marker outputs, and the mode nibble. The Show functions turn bytes into list
// items and texts, the Choose functions switch a field's kind and give it a fresh value, and the
// Store functions change the value within the present kind. No state is kept outside the caller's
// span. A span too short for the field is left unchanged, and a Choose function also returns false
// when the item is already selected, so the old number survives.
constexpr int KIND_ITEMS = int(g_strOperandKinds.size());
constexpr uint8_t NEGATIVE_TAG = uint8_t(okNegative) << 4;

bool Fits(std::span<const uint8_t> operand) {
    return operand.size() >= size_t(OPERAND_BYTES);
}

// Positive and negative constants differ only in the tag, so every tag up to okNegative is a
// constant.
bool IsConstant(std::span<const uint8_t> operand) {
    return (operand[0] >> 4) <= okNegative;
}

std::string Format(const char* pszFormat, int nValue) {
    char sz[16];
    std::snprintf(sz, sizeof sz, pszFormat, nValue);
    return sz;
}

// Sign and magnitude: -12345 is stored as the negative tag with 1 in the low nibble, then 0x23 and
// 0x45. The magnitude must stay below 100000, or the first byte no longer holds a single digit
// beside the tag.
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
    // Tags run one ahead of the list items; ChooseOperandKind writes the same offset back.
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
    // The operand holds no constant here, so the constant edit shows the caller's placeholder
    // instead.
    view.strConstant = Format("%.5d", nPlaceholder);
    if (Fits(operand))
        view.strNumber = Format("%.2X", operand[1]);
    return view;
}

bool StoreOperandConstant(std::span<uint8_t> operand, long nValue, const ConstantRange& range) {
    if (!Fits(operand) || nValue < range.nMin || nValue > range.nMax)
        return false;
    // The range check comes first, so a zero outside the range is refused rather than turned into
    // 1.
    WriteConstant(operand, nValue == 0 && range.bZeroAsOne ? 1 : int(nValue));
    return true;
}

bool StorePositiveConstant(std::span<uint8_t> operand, const std::string& strText) {
    std::string str = strText;
    // The point is only dropped, not used for scaling: "12.34" becomes "01234" and is stored as
    // 1234.
    if (const size_t nPoint = str.find('.'); nPoint != std::string::npos)
        str.erase(nPoint, 1);
    if (str.size() < 5)
        str.insert(0, 5 - str.size(), '0');
    long nValue = 0;
    // Only the first five characters count, and one that isn't a digit counts as 0.
    for (char c : str.substr(0, 5))
        nValue = 10 * nValue + (c >= '0' && c <= '9' ? c - '0' : 0);
    return StoreOperandConstant(operand, nValue, {0, OPERAND_CONSTANT_MAX, true});
}

std::string GainText(std::span<const uint8_t> operand) {
    const int nValue = OperandConstant(operand);
    // Precision counts digits without the sign: 250 gives "0250", -250 gives "-00250".
    return Format(nValue < 0 ? "%.5d" : "%.4d", nValue);
}

// Brings the text to four digits, the first being the whole part, and stores 0 to 1000. Above that
// the edit is rewritten, either with the capped value or with what the operand already holds.
GainEntry EnterGain(std::span<uint8_t> operand, const std::string& strText, int nCaret) {
    constexpr int GAIN_MAX = 1000;
    constexpr int GAIN_TYPED_MAX = 2000;
    GainEntry entry;
    if (!Fits(operand))
        return entry;
    std::string str = strText;
    if (const size_t nPoint = str.find('.'); nPoint != std::string::npos) {
        // The digits after the point are filled up on the right: "0.5" becomes "05" and then
        // "0500", "0.25" becomes "0250".
        str.erase(nPoint, 1);
        if (str.size() == 2)
            str += "00";
        else if (str.size() == 3)
            str += "0";
    } else if (str.size() == 1) {
        // A lone digit is taken as the first decimal: "5" becomes "0500".
        str = "0" + str + "00";
    } else if (str.size() == 2) {
        str += "00";
    }
    if (str.size() < 4)
        str.insert(0, 4 - str.size(), '0');
    int nValue = 0;
    for (char c : str.substr(0, 4))
        nValue = 10 * nValue + (c >= '0' && c <= '9' ? c - '0' : 0);
    if (nValue <= GAIN_MAX) {
        WriteConstant(operand, nValue);
        entry.bStored = true;
        entry.strText = Format("%.4d", nValue);
        return entry;
    }
    entry.bRewrite = true;
    // With the caret just behind the first character, 1001 to 1999 is capped to 1000; otherwise
    // nothing is stored.
    if (nValue < GAIN_TYPED_MAX && nCaret == 1) {
        WriteConstant(operand, GAIN_MAX);
        entry.bStored = true;
    }
    // Read after the possible write, so a capped entry shows "1000" and a refused one the previous
    // gain.
    entry.strText = GainText(operand);
    return entry;
}

// ---- contact inputs and marker outputs --------------------------------------------------------------

namespace {

constexpr int MARKER_ITEMS = 3;
constexpr uint8_t MARKER_LETTERS[MARKER_ITEMS] = {0, 'M', 'N'};

// The sign is tested before the cast, which would turn a negative offset into a huge one.
bool HasBytes(std::span<const uint8_t> record, int nOffset) {
    return nOffset >= 0 && record.size() >= size_t(nOffset) + 2;
}

}  // namespace

ContactInputView ShowContactInput(std::span<const uint8_t> record, int nOffset, bool bLimit200) {
    ContactInputView view;
    if (!HasBytes(record, nOffset))
        return view;
    view.nItem = ContactIndexFromLetter(record[size_t(nOffset)], bLimit200);
    view.bNumberUsable = view.nItem != 0;
    if (view.bNumberUsable)
        view.strNumber = Format("%.2X", record[size_t(nOffset) + 1]);
    return view;
}

// The item is compared under bLimit200, so the flag must be the one the list was filled with.
// Letter and number are replaced together.
bool ChooseContactInput(std::span<uint8_t> record, int nOffset, int nItem, bool bLimit200) {
    if (!HasBytes(record, nOffset) || nItem < 0 ||
        nItem == ContactIndexFromLetter(record[size_t(nOffset)], bLimit200))
        return false;
    const ContactRef input = ContactRefFromEntry(nItem, bLimit200);
    record[size_t(nOffset)] = input.m_byLetter;
    record[size_t(nOffset) + 1] = input.m_byNumber;
    return true;
}

uint8_t ContactInputLetter(std::span<const uint8_t> record, int nOffset) {
    if (!HasBytes(record, nOffset) || record[size_t(nOffset)] == CONTACT_REF_NONE.m_byLetter)
        return 0;
    return record[size_t(nOffset)];
}

void StoreContactInputNumber(std::span<uint8_t> record, int nOffset, int nNumber) {
    // A nonzero letter also proves that both bytes are inside the record.
    if (ContactInputLetter(record, nOffset) != 0 && nNumber >= 1 && nNumber <= 0xFF)
        record[size_t(nOffset) + 1] = uint8_t(nNumber);
}

MarkerOutputView ShowMarkerOutput(std::span<const uint8_t> record, int nOffset) {
    MarkerOutputView view;
    if (!HasBytes(record, nOffset))
        return view;
    const uint8_t byKind = record[size_t(nOffset)];
    // The kind byte is itself the list item: 0 none, 1 'M', 2 'N'.
    view.nItem = byKind < MARKER_ITEMS ? byKind : -1;
    view.bNumberUsable = view.nItem > 0;
    if (view.bNumberUsable)
        view.strNumber = Format("%.2X", record[size_t(nOffset) + 1]);
    return view;
}

bool ChooseMarkerOutput(std::span<uint8_t> record, int nOffset, int nItem) {
    if (!HasBytes(record, nOffset) || nItem < 0 || nItem >= MARKER_ITEMS || nItem == record[size_t(nOffset)])
        return false;
    record[size_t(nOffset)] = uint8_t(nItem);
    // Without a marker the number is cleared; a newly chosen marker starts at 1.
    record[size_t(nOffset) + 1] = nItem == 0 ? 0 : 1;
    return true;
}

uint8_t MarkerOutputLetter(std::span<const uint8_t> record, int nOffset) {
    if (!HasBytes(record, nOffset) || record[size_t(nOffset)] >= MARKER_ITEMS)
        return 0;
    return MARKER_LETTERS[record[size_t(nOffset)]];
}

void StoreMarkerOutputNumber(std::span<uint8_t> record, int nOffset, int nNumber) {
    if (MarkerOutputLetter(record, nOffset) != 0 && nNumber >= 1 && nNumber <= 0xFF)
        record[size_t(nOffset) + 1] = uint8_t(nNumber);
}

bool ChooseOperandKind(std::span<uint8_t> operand, int nItem, int nFreshConstant) {
    if (!Fits(operand) || nItem < 0 || nItem >= KIND_ITEMS || nItem == OperandKindItem(operand))
        return false;
    if (nItem == OPERAND_ITEM_CONSTANT) {
        // The fresh constant isn't range-checked here; the caller must pass one that fits five
        // digits.
        WriteConstant(operand, nFreshConstant);
        return true;
    }
    operand[0] = uint8_t((nItem + 1) << 4);
    operand[1] = 1;
    operand[2] = 0;
    return true;
}

void StoreOperandNumber(std::span<uint8_t> operand, int nNumber) {
    // In a constant, byte 1 holds the thousands and hundreds, so a number must not overwrite it.
    if (Fits(operand) && !IsConstant(operand) && nNumber >= 1 && nNumber <= 0xFF)
        operand[1] = uint8_t(nNumber);
}

std::string LiveValueText(int nValue, bool bPadded) {
    std::string str = Format("%.5d", nValue);
    // A negative value already has six characters with its sign; the blank brings "00042" to the
    // same width.
    if (bPadded && str.size() == 5)
        str.insert(0, 1, ' ');
    return str;
}

namespace {

constexpr int MODE_ITEMS = 4;
constexpr int MODE_BYTE = 1;

}  // namespace

int AnalogModeItem(std::span<const uint8_t> record) {
    const int nMode = record.size() > MODE_BYTE ? record[MODE_BYTE] & 0x0F : -1;
    // A short record's -1 passes this test unchanged, and modes 4 to 15 become -1 too.
    return nMode < MODE_ITEMS ? nMode : -1;
}

void SetAnalogMode(std::span<uint8_t> record, int nItem) {
    if (record.size() > MODE_BYTE && nItem >= 0 && nItem < MODE_ITEMS)
        record[MODE_BYTE] = uint8_t((record[MODE_BYTE] & 0xF0) | nItem);
}

unsigned AnalogModeTextId(int nMode) {
    // Relies on the four description strings having consecutive ids.
    return nMode >= 0 && nMode <= 3 ? res::IDS_ANALOG_MODE_FIRST + unsigned(nMode) : 0;
}
