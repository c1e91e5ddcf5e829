// Element parameter dialog: the counter page's record and field rules, without the window.
#include "model/counter_page_model.h"

#include <cstdio>

#include "model/element_kinds.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"

namespace {

// The records fill bytes 1 to 310 of the table and the extra bytes, for n from 1 to 31, fill 350
// to 380. Both areas lie inside COUNTER_TABLE_BYTES, so one size check in the constructor covers
// them.
constexpr int COUNTER_RECORDS = 31;
constexpr int COUNTER_RECORD_BYTES = 10;
constexpr int COUNTER_EXTRA_OFFSET = 349;  // + n: the extra byte of counter n

// An input tied to Low holds this pair in its letter and number bytes. StoreCounterInputNumber
// tests only the letter, so the two must be written together.
constexpr uint8_t LOW_LETTER = 'L';
constexpr uint8_t LOW_NUMBER = 'o';
constexpr int KIND_ENTRY_CONSTANT = 0;
// Sub-code 1 is entry 5, so ShowValueSource adds 4 to a sub-code to get its list entry.
constexpr int KIND_ENTRY_FIRST_TWO_LETTER = 5;  // AT; the entries up to AR follow in sub-code order
constexpr int INPUT_ENTRY_I = 1;

// Where the third byte of the preset lies: the mode 8 records keep value C's first byte there.
int PresetThirdByte(int nMode) {
    // The answer follows the mode stored at the moment of the call, so Value and SetValue touch
    // different bytes before and after a mode change.
    return nMode == COUNTER_MODE_RATE ? 6 : 8;
}

std::string Fmt(const char* pszFormat, int nValue) {
    char sz[32];
    std::snprintf(sz, sizeof sz, pszFormat, nValue);
    return sz;
}

std::string HexNumber(int nValue) {
    return Fmt("%.2X", nValue);
}

// "1234" as "12.34": the period and the elapsed time are hundredths of a second.
std::string WithPoint(std::string strDigits) {
    if (strDigits.size() >= 2)
        strDigits.insert(2, 1, '.');
    return strDigits;
}

// An empty text passes, which is why clearing a constant edit stores zero instead of being
// refused.
bool AllDigits(const std::string& str) {
    for (char c : str)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Packs two decimal digits into one byte, '3' and '7' giving 0x37. Callers check for digits first,
// as other characters would spill into the wrong nibble.
uint8_t BcdPair(char cHigh, char cLow) {
    return uint8_t(((cHigh - '0') << 4) | (cLow - '0'));
}

// Entry 0 is Low and has no number, so its edit stays blank and disabled.
CounterInputView ShowInput(uint8_t byLetter, uint8_t byNumber, bool bLimit200) {
    CounterInputView view;
    view.nEntry = ContactIndexFromLetter(char(byLetter), bLimit200);
    view.bNumberEnabled = view.nEntry != 0;
    if (view.bNumberEnabled)
        view.strNumber = HexNumber(byNumber);
    return view;
}

CounterInputView ShowFastInput(int nInput) {
    CounterInputView view;
    view.nEntry = INPUT_ENTRY_I;
    view.bListEnabled = false;
    view.bNumberEnabled = true;
    view.strNumber = Fmt("%.2d", nInput == 0 ? 1 : nInput);
    return view;
}

}  // namespace

CCounterRecord::CCounterRecord(std::span<uint8_t> table, int nIndex) {
    // On a bad index or a short table both pointers stay null, which is what IsValid tests.
    // Otherwise they point into the caller's table, so edits land there directly and the table
    // must outlive this object.
    if (nIndex < 0 || nIndex >= COUNTER_RECORDS || table.size() < size_t(COUNTER_TABLE_BYTES))
        return;
    // Index 0 covers bytes 1 to 10 with its extra byte at 350; index 30 covers 301 to 310 with its
    // extra byte at 380.
    m_pRecord = table.data() + 1 + COUNTER_RECORD_BYTES * nIndex;
    m_pExtra = table.data() + COUNTER_EXTRA_OFFSET + nIndex + 1;
}

void CCounterRecord::SetByte(int i, uint8_t by) {
    if (IsValid() && i >= 0 && i < COUNTER_RECORD_BYTES)
        m_pRecord[i] = by;
}

void CCounterRecord::SetExtra(uint8_t by) {
    if (IsValid())
        *m_pExtra = by;
}

// A field's three bytes are not adjacent in the record. Gathering them here lets ShowValueSource
// decode every field the same way.
ValueSource CCounterRecord::Value(CounterValue field) const {
    switch (field) {
        case CounterValue::Preset:
            return {{Byte(2), Byte(3), Byte(PresetThirdByte(Mode()))}};
        case CounterValue::B:
            return {{Byte(4), Byte(5), Byte(7)}};
        case CounterValue::C:
            break;
    }
    return {{Byte(8), Byte(9), Extra()}};
}

void CCounterRecord::SetValue(CounterValue field, const ValueSource& value) {
    switch (field) {
        case CounterValue::Preset:
            SetByte(2, value.m_bytes[0]);
            SetByte(3, value.m_bytes[1]);
            SetByte(PresetThirdByte(Mode()), value.m_bytes[2]);
            return;
        case CounterValue::B:
            SetByte(4, value.m_bytes[0]);
            SetByte(5, value.m_bytes[1]);
            SetByte(7, value.m_bytes[2]);
            return;
        case CounterValue::C:
            break;
    }
    SetByte(8, value.m_bytes[0]);
    SetByte(9, value.m_bytes[1]);
    SetExtra(value.m_bytes[2]);
}

// ---- what the controls show -------------------------------------------------------------------------

CounterValueView ShowValueSource(const ValueSource& value, bool bPeriod) {
    const uint8_t b0 = value.m_bytes[0], b1 = value.m_bytes[1], b2 = value.m_bytes[2];
    CounterValueView view;
    // A constant is packed decimal: 0x12 0x34 0x56 reads "123456". As a period only the first two
    // bytes count, giving "12.34".
    if (b0 < VS_CONSTANT_END) {
        std::string strDigits;
        for (uint8_t by : {b0, b1, b2})
            strDigits += std::to_string(by >> 4) + std::to_string(by & 0x0F);
        view.strConstant = bPeriod ? WithPoint(strDigits.substr(0, 4)) : strDigits;
        return view;
    }
    view.strConstant = bPeriod ? "00.00" : "000000";
    view.bConstantEnabled = false;
    view.bNumberEnabled = true;
    // Single-letter kinds carry the number in the low nibble of b0, which reaches only 0x0F. T and
    // C therefore have a second code group that adds 0x10: 0xB3 is T 03 and 0xE2 is T 12.
    // Two-letter kinds take their kind from b1 and their number from b2.
    int nNumber = b0 & 0x0F;
    switch (b0 >> 4) {
        case 0xA:
            if (b0 == VS_TWO_LETTER) {
                // A sub-code no list holds selects no entry rather than a wrong kind.
                view.nKindEntry =
                    b1 >= VS_SUB_AT && b1 <= VS_SUB_AR ? b1 + KIND_ENTRY_FIRST_TWO_LETTER - 1 : -1;
                nNumber = b2;
            } else {
                view.nKindEntry = 2;  // A
            }
            break;
        case 0xB:
            view.nKindEntry = 3;  // T
            break;
        case 0xC:
            view.nKindEntry = 4;  // C
            break;
        case 0xD:
            view.nKindEntry = 1;  // V
            break;
        case 0xE:
            view.nKindEntry = 3;
            nNumber += 0x10;
            break;
        default:  // 0xF
            view.nKindEntry = 4;
            nNumber += 0x10;
            break;
    }
    view.strNumber = HexNumber(nNumber);
    return view;
}

CounterPageView ShowCounterRecord(const CCounterRecord& record, bool bLimit200, const CounterLive* pLive) {
    CounterPageView view;
    // A mode no list holds (a damaged file) is shown as the block without a function.
    view.nMode = record.Mode() < COUNTER_MODE_COUNT ? record.Mode() : COUNTER_MODE_NONE;
    // The bounded mode is used from here on, since it indexes the picture table and is added to
    // the text id base.
    const int nMode = view.nMode;
    view.nModeTextId =
        nMode == COUNTER_MODE_NONE ? res::IDS_BLOCK_MODE_NONE : res::IDS_COUNTER_MODE_BASE + nMode;
    view.nPictureId = res::IDB_COUNTER_MODES[nMode];
    view.bRateRows = nMode == COUNTER_MODE_RATE;
    view.bValueCKindEnabled = view.bRateRows;

    if (nMode == COUNTER_MODE_NONE) {
        view.bShowFields = false;
        view.bFieldsEnabled = false;
        view.bPresetKindEnabled = false;
    } else {
        view.preset = ShowValueSource(record.Value(CounterValue::Preset));
        if (nMode == COUNTER_MODE_RATE) {
            view.valueB = ShowValueSource(record.Value(CounterValue::B));
            view.valueC = ShowValueSource(record.Value(CounterValue::C), true);
            // No entry, no number and both controls disabled: mode 8 has no reset input to show.
            view.second = {-1, "", false, false};
        } else {
            view.second = ShowInput(record.Byte(6), record.Byte(7), bLimit200);
        }
        // Covers modes 7 and 8, whose first input is the low nibble of byte 1 and not the pair in
        // bytes 4 and 5.
        if (nMode >= COUNTER_MODE_FAST) {
            view.first = ShowFastInput(record.FastInput());
            view.nFirstLabelId = res::IDS_COUNTER_FAST_INPUT;
        } else {
            view.first = ShowInput(record.Byte(4), record.Byte(5), bLimit200);
            view.nFirstLabelId = res::IDS_COUNTER_DIRECTION_INPUT;
        }
    }

    // Live values go to their own strings, so the stored settings stay visible beside them. A
    // period of 150 becomes "0150" and then "01.50".
    if (pLive) {
        view.bLocked = true;
        if (nMode != COUNTER_MODE_NONE)
            view.strCurrent = Fmt("%.6d", pLive->nCount);
        if (nMode == COUNTER_MODE_RATE) {
            view.strPeriod = WithPoint(Fmt("%.4d", pLive->nPeriod));
            view.strElapsed = WithPoint(Fmt("%.4d", pLive->nElapsed));
        }
    }
    return view;
}

// ---- what the user's edits write ---------------------------------------------------------------------

void ChangeCounterMode(CCounterRecord& record, int nMode) {
    if (!record.IsValid() || nMode < 0 || nMode >= COUNTER_MODE_COUNT)
        return;
    const int nOld = record.Mode();
    // The mode is written before the bytes are moved. The moves below therefore use fixed byte
    // positions, because Value(Preset) would already look where the new mode keeps the third byte.
    record.SetByte(1, uint8_t((nMode << 4) | record.FastInput()));
    if (nOld == COUNTER_MODE_RATE) {
        // Choosing mode 8 again clears value B and leaves value A and the period as they are.
        if (nMode == COUNTER_MODE_RATE) {
            record.SetByte(4, 0);
            record.SetByte(5, 0);
            record.SetByte(7, 0);
            return;
        }
        // Value A becomes the preset; the reset input of a fast counter starts as Low, and its unused
        // first input as blanks.
        record.SetByte(8, record.Byte(6));
        // Byte 6 has to be copied to byte 8 before this point, as the reset input overwrites it
        // below.
        const bool bFast = nMode == COUNTER_MODE_FAST;
        record.SetByte(4, bFast ? ' ' : LOW_LETTER);
        record.SetByte(5, bFast ? ' ' : LOW_NUMBER);
        record.SetByte(6, LOW_LETTER);
        record.SetByte(7, LOW_NUMBER);
        return;
    }
    if (nMode == COUNTER_MODE_RATE) {
        // With preset 123456, 0x12 and 0x34 stay in bytes 2 and 3 while 0x56 moves from byte 8 to
        // byte 6. The copy must precede the clearing of byte 8, which then starts the period.
        record.SetByte(6, record.Byte(8));
        record.SetByte(8, 0);
        // Entering mode 8 selects fast input 1, replacing the nibble carried over above.
        record.SetByte(1, uint8_t((COUNTER_MODE_RATE << 4) | 1));
        record.SetByte(4, 0);
        record.SetByte(5, 0);
        record.SetByte(7, 0);
        return;
    }
    if (nMode == COUNTER_MODE_FAST) {
        record.SetByte(1, uint8_t((COUNTER_MODE_FAST << 4) | 1));
        return;
    }
    // Mode 7 does not use the direction input, so it restarts as Low when a mode that reads it is
    // chosen. The reset input in bytes 6 and 7 is kept.
    if (nOld == COUNTER_MODE_FAST) {
        record.SetByte(4, LOW_LETTER);
        record.SetByte(5, LOW_NUMBER);
    }
}

ValueSource ValueSourceReference(int nEntry, int nNumber) {
    ValueSource value{};
    if (nEntry <= KIND_ENTRY_CONSTANT || nEntry >= int(g_strOperandKinds.size()))
        return value;
    // The number is spelled in hex, 18 becoming "12", and the resulting name is looked up as a
    // device code. The code is split high byte first into b0, b1 and b2; a name without a code
    // yields zeros, which read as the constant 0.
    const int nCode = OperandDeviceCode(BlockTypeText(nEntry + 1) + HexNumber(nNumber));
    if (nCode < 0)
        return value;
    value.m_bytes[0] = uint8_t(nCode >> 16);
    value.m_bytes[1] = uint8_t(nCode >> 8);
    value.m_bytes[2] = uint8_t(nCode);
    return value;
}

void SelectCounterValueKind(CCounterRecord& record, CounterValue field, int nEntry) {
    if (nEntry < KIND_ENTRY_CONSTANT || nEntry >= int(g_strOperandKinds.size()))
        return;
    ValueSource value = record.Value(field);
    if (nEntry < KIND_ENTRY_FIRST_TWO_LETTER) {
        // The third byte stays: a constant's last two digits survive a trip through a reference kind.
        const ValueSource first = ValueSourceReference(nEntry, 1);
        // Entry 0 gives a zero first byte, so the field becomes a constant again. Constant 123456
        // switched to T and back shows 000056.
        value.m_bytes[0] = first.m_bytes[0];
        value.m_bytes[1] = 0;
    } else {
        // Two-letter kinds need the third byte for their number, so the constant's last digits are
        // lost here.
        value = ValueSourceReference(nEntry, 1);
    }
    record.SetValue(field, value);
}

void StoreCounterReference(CCounterRecord& record, CounterValue field, int nNumber) {
    // The kind is worked out from the stored bytes, not passed in. A constant (0) or an unknown
    // sub-code (-1) has no element to number and is left unchanged.
    const int nEntry = ShowValueSource(record.Value(field)).nKindEntry;
    if (nEntry <= KIND_ENTRY_CONSTANT)
        return;
    record.SetValue(field, ValueSourceReference(nEntry, nNumber));
}

std::string CounterPeriodDigits(const std::string& strText) {
    const size_t nPoint = strText.find('.');
    const std::string strWhole = strText.substr(0, nPoint);
    std::string strFraction = nPoint == std::string::npos ? "" : strText.substr(nPoint + 1);
    // A third fraction digit is refused, not rounded. "7.25" gives "0725", while "123" becomes
    // "12300" and is refused for its five digits, so 99.99 is the largest period.
    if (strFraction.size() > 2)
        return {};
    strFraction.resize(2, '0');
    const std::string strDigits = strWhole + strFraction;
    if (!AllDigits(strDigits) || strDigits.size() > 4)
        return {};
    return std::string(4 - strDigits.size(), '0') + strDigits;
}

void StoreCounterConstant(CCounterRecord& record, CounterValue field, const std::string& strText) {
    // The digits would overwrite the code of a reference, so a field that holds one is skipped.
    if (!record.IsValid() || record.Value(field).m_bytes[0] >= VS_CONSTANT_END)
        return;
    const int nMode = record.Mode();
    if (field != CounterValue::Preset && nMode != COUNTER_MODE_RATE)
        return;
    if (field == CounterValue::C) {
        const std::string strDigits = CounterPeriodDigits(strText);
        if (strDigits.empty())
            return;
        // Only the two bytes with the period's four digits are written; the extra byte keeps its
        // value. "12.50" stores 0x12 and 0x50.
        record.SetByte(8, BcdPair(strDigits[0], strDigits[1]));
        record.SetByte(9, BcdPair(strDigits[2], strDigits[3]));
        return;
    }
    if (!AllDigits(strText) || strText.size() > 6)
        return;
    // Padding in front keeps the number right-aligned: "42" becomes "000042" and is stored as 0x00
    // 0x00 0x42.
    const std::string strDigits = std::string(6 - strText.size(), '0') + strText;
    record.SetValue(field, {{BcdPair(strDigits[0], strDigits[1]), BcdPair(strDigits[2], strDigits[3]),
                             BcdPair(strDigits[4], strDigits[5])}});
}

void SelectCounterInput(CCounterRecord& record, CounterInput input, int nEntry, bool bLimit200) {
    const int nLetterByte = input == CounterInput::First ? 4 : 6;
    const char cLetter = ContactLetterFromIndex(nEntry, bLimit200);
    // An entry that yields no contact letter is stored as Low too, so the record never receives a
    // blank letter from here.
    if (nEntry == 0 || cLetter == ' ') {
        record.SetByte(nLetterByte, LOW_LETTER);
        record.SetByte(nLetterByte + 1, LOW_NUMBER);
        return;
    }
    record.SetByte(nLetterByte, uint8_t(cLetter));
    record.SetByte(nLetterByte + 1, 1);
}

bool StoreCounterInputNumber(CCounterRecord& record, CounterInput input, int nNumber) {
    const int nMode = record.Mode();
    if (input == CounterInput::First && (nMode == COUNTER_MODE_FAST || nMode == COUNTER_MODE_RATE)) {
        if (nNumber != 1 && nNumber != 2)
            return false;
        // Only the low nibble changes, so the mode is kept: 0x71 with input 2 becomes 0x72.
        record.SetByte(1, uint8_t((record.Byte(1) & 0xF0) | nNumber));
        return true;
    }
    // In mode 8 bytes 6 and 7 are digits of the values A and B, not an input.
    if (input == CounterInput::Second && nMode == COUNTER_MODE_RATE)
        return false;
    const int nLetterByte = input == CounterInput::First ? 4 : 6;
    // For a Low input the number is dropped but the call still returns true, so the text is not
    // refused and the Low pair stays whole.
    if (record.Byte(nLetterByte) != LOW_LETTER)
        record.SetByte(nLetterByte + 1, uint8_t(nNumber));
    return true;
}
