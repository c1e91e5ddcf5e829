// Element parameter dialog: the counter page without its window. What the controls of the page show
// for a counter record, and what each of the user's edits writes into the page's working copy of the
// counter table, mode changes with their byte moves included.
//
// The counter table holds one lead byte, 31 records of 10 bytes and one extra byte per counter at
// offset 349 + n. Byte 1 holds the mode (high nibble) and, in modes 7 and 8, the fast input number
// (low nibble). Modes 0 to 7 keep the preset in bytes 2, 3 and 8 and the two inputs in bytes 4, 5 and
// 6, 7; mode 8 keeps value A in bytes 2, 3, 6, value B in 4, 5, 7 and the period C in 8, 9 and the
// extra byte.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/shared_codes.h"

constexpr int COUNTER_MODE_COUNT = 9;
constexpr int COUNTER_MODE_NONE = 0;
constexpr int COUNTER_MODE_FAST = 7;  // counts a fast input
constexpr int COUNTER_MODE_RATE = 8;  // compares a fast input's pulse rate with two limits
constexpr int COUNTER_TABLE_BYTES = 400;

// The three value fields of the page: the preset (value A in mode 8), value B and the period C.
enum class CounterValue { Preset, B, C };
// The two contact inputs: the direction input (bytes 4, 5) and the reset input (bytes 6, 7).
enum class CounterInput { First, Second };

// One counter of a table: its ten bytes and its extra byte. Invalid (and every access a no-op) for an
// index outside 0..30 or a table shorter than the counter table.
class CCounterRecord {
public:
    CCounterRecord(std::span<uint8_t> table, int nIndex);

    bool IsValid() const { return m_pRecord != nullptr; }
    uint8_t Byte(int i) const { return IsValid() ? m_pRecord[i] : 0; }
    void SetByte(int i, uint8_t by);
    uint8_t Extra() const { return IsValid() ? *m_pExtra : 0; }
    void SetExtra(uint8_t by);

    int Mode() const { return Byte(1) >> 4; }
    int FastInput() const { return Byte(1) & 0x0F; }

    // The three bytes of a field, gathered into b0 b1 b2, and written back.
    ValueSource Value(CounterValue field) const;
    void SetValue(CounterValue field, const ValueSource& value);

private:
    uint8_t* m_pRecord = nullptr;
    uint8_t* m_pExtra = nullptr;
};

// ---- what the controls show -------------------------------------------------------------------------

// A value field: its kind list (entry of g_strOperandKinds), number edit and constant edit.
struct CounterValueView {
    int nKindEntry = 0;
    std::string strNumber;    // "%.2X" for a reference, empty for a constant
    std::string strConstant;  // the digits of a constant; "000000" (C: "00.00") for a reference
    bool bNumberEnabled = false;
    bool bConstantEnabled = true;
};

// What a value field's three bytes show: a constant (b0 below 0xA0) as its six digits, a reference as
// its kind entry and number. bPeriod gives the period's form "SS.HH" of the first four digits.
CounterValueView ShowValueSource(const ValueSource& value, bool bPeriod = false);

// An input row: its list entry (-1: no entry selected) and number edit.
struct CounterInputView {
    int nEntry = 0;
    std::string strNumber;
    bool bListEnabled = true;
    bool bNumberEnabled = false;
};

// The whole page for one record. bShowFields false (mode 0) leaves the value and input controls as
// they were: only their enabling changes.
struct CounterPageView {
    int nMode = 0;
    unsigned nModeTextId = 0;  // the mode description
    int nPictureId = 0;        // the mode picture
    bool bRateRows = false;    // the mode 8 rows (value B, period C, elapsed time) are shown
    bool bShowFields = true;
    bool bFieldsEnabled = true;  // preset, inputs (mode 0 disables them)
    CounterValueView preset, valueB, valueC;
    bool bPresetKindEnabled = true;
    bool bValueCKindEnabled = false;
    unsigned nFirstLabelId = 0;  // the first input row's label; 0 keeps it
    CounterInputView first, second;
    bool bLocked = false;    // the view runs: the page only shows values
    std::string strCurrent;  // the live count, "%.6d", while the view runs
    std::string strPeriod;   // mode 8 while running: the period in use, "SS.HH"
    std::string strElapsed;  // mode 8 while running: the time into the period, "SS.HH"
};

// The live values of a counter while the view monitors or simulates.
struct CounterLive {
    int nCount = 0;
    int nPeriod = 0;   // hundredths of a second
    int nElapsed = 0;  // hundredths of a second
};

// The page for record (bLimit200 chooses the 200-line input lists); pLive when the view runs.
CounterPageView ShowCounterRecord(const CCounterRecord& record, bool bLimit200, const CounterLive* pLive);

// ---- what the user's edits write ---------------------------------------------------------------------

// The mode list chose nMode: byte 1 takes the mode, and the bytes the old and the new mode read
// differently are moved or reset, so a trip from modes 0..7 to 8 and back keeps the preset's digits
// and brings both inputs back as Low.
void ChangeCounterMode(CCounterRecord& record, int nMode);

// A kind list chose entry nEntry for a field: a constant keeps its third byte and clears the others;
// V, A, T, C name number 1 and keep the third byte; the two-letter kinds name number 1 in the third
// byte.
void SelectCounterValueKind(CCounterRecord& record, CounterValue field, int nEntry);

// The number nNumber of kind entry nEntry (1..12) written as a value field's bytes. Entry 0 (a
// constant) gives zeros.
ValueSource ValueSourceReference(int nEntry, int nNumber);

// A typed reference number was accepted: the field names element nNumber of its selected kind.
void StoreCounterReference(CCounterRecord& record, CounterValue field, int nNumber);

// A constant edit's text: the preset and value B as up to six digits, the period C as seconds with an
// optional point and fraction ("1.5" is 01.50, "12" is 12.00). A field that holds a reference, and
// value B outside mode 8, is left alone.
void StoreCounterConstant(CCounterRecord& record, CounterValue field, const std::string& strText);
// The four digits of a period text: the fraction padded to two digits, the point removed, zeros put in
// front. Not digits: empty.
std::string CounterPeriodDigits(const std::string& strText);

// An input list chose entry nEntry (0 Low, else a contact letter with number 1).
void SelectCounterInput(CCounterRecord& record, CounterInput input, int nEntry, bool bLimit200);

// An input number edit's accepted number: in modes 7 and 8 the first input is the fast input, 1 or 2
// only (false: the text is refused); otherwise the number goes to the input's number byte unless the
// input is Low.
bool StoreCounterInputNumber(CCounterRecord& record, CounterInput input, int nNumber);
