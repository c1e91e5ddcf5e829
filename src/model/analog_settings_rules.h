// Program model: the rules of the analog input gain and offset dialog and of the analog output
// settings dialog, kept apart from their windows: what each edit accepts, the bytes OK stores, and the
// counts, values and labels of the outputs. Window-free.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The sign of an analog input's offset (byte 3 of its record). Any bit of the high nibble makes the
// offset negative, for the dialog, the simulation and the relay alike: the frames carry '-' for exactly
// those, and a '-' read back is stored as ANALOG_OFFSET_NEGATIVE.
constexpr uint8_t ANALOG_OFFSET_NEGATIVE = 0x10;
constexpr bool AnalogOffsetIsNegative(uint8_t bySign) {
    return (bySign >> 4) != 0;
}
constexpr char AnalogOffsetSignChar(uint8_t bySign) {
    return AnalogOffsetIsNegative(bySign) ? '-' : '+';
}
constexpr uint8_t AnalogOffsetSignByte(uint8_t cSign) {
    return cSign == '-' ? ANALOG_OFFSET_NEGATIVE : 0;
}

// Bytes 1..4 of an analog input record that hold exactly the defaults: gain 10, offset +0.
bool AnalogInputIsDefault(std::span<const uint8_t> record);
// The gain 1..999 and the offset text ("+0", "-7") a record shows on opening.
int AnalogInputGain(std::span<const uint8_t> record);
std::string AnalogInputOffsetText(std::span<const uint8_t> record);
// A gain edit keeps values 1..999 only.
constexpr bool AnalogGainAccepted(int nGain) {
    return nGain >= 1 && nGain <= 999;
}
// Whether an offset edit may hold the text: an optional sign and at most two digits with no leading
// '0' ("0" itself refused), reading as -50..+50 (a lone sign reads 0).
bool AnalogOffsetAccepted(std::string_view strText);
// Writes bytes 1..4 of the record from a gain 1..999 and an accepted offset text (empty reads "00").
void StoreAnalogInput(std::span<uint8_t> record, int nGain, std::string_view strOffset);

// The analog outputs: four 10-byte records after a lead byte in the 50-byte area, a mode 0..3 and an
// output count per output.
constexpr int AQ_OUTPUTS = 4;
constexpr int AQ_AREA_BYTES = 50;

// The highest count of a mode: 2047 in the current modes 1 and 3, 4095 in the voltage modes.
constexpr int AqCountMax(int nMode) {
    return nMode == 1 || nMode == 3 ? 2047 : 4095;
}
constexpr bool AqCurrentMode(int nMode) {
    return nMode == 1 || nMode == 3;
}
// The value in output units of a count, rounded half up, and the count of a value, truncated.
int AqValueOfCount(int nCount);
int AqCountOfValue(int nValue);

// The analog output settings as the dialog edits them: copies of the area, counts and modes.
struct AqSettings {
    uint8_t area[AQ_AREA_BYTES] = {};
    int nCount[AQ_OUTPUTS] = {};
    int nMode[AQ_OUTPUTS] = {};

    // The source bytes of output k's record (its tag, then the value or element number), which follow
    // the record's block number; the block number itself is never changed here.
    uint8_t* Source(int k) { return area + 2 + 10 * k; }
    const uint8_t* Source(int k) const { return area + 2 + 10 * k; }
    bool IsConstant(int k) const { return Source(k)[0] == 0; }
    // The value of a constant output: its four BCD digits.
    int Value(int k) const;
    // The combo item of the source: 0 the constant, i the OperandKind i + 1; -1 for a kind outside
    // 2..13, which selects nothing.
    int SourceItem(int k) const;
    // The reference number's text: two lower-case hex digits.
    std::string RefNoText(int k) const;
};

// The opening: a constant with a value but no count takes the value's count, a mode above 3 (or
// below 0) is taken as 0, and every count is brought into its mode's range.
void PrepareAqSettings(AqSettings& settings);
// The source combo chose nItem for output k: a constant 0, or element 01 of the kind; the count
// becomes 0. False, with nothing changed, when nItem is the source shown or outside 0..12.
bool ChooseAqSource(AqSettings& settings, int k, int nItem);
// The count edit of output k holds strText: digits only, at most the mode's count. True when taken
// (the count and the constant's value follow), false when the previous text must come back.
bool TakeAqCount(AqSettings& settings, int k, std::string_view strText);
// The mode combo of output k chose nMode; a constant beyond a current mode's range becomes 2047
// (value 500). True when the count changed, so its text must show "2047".
bool ChooseAqMode(AqSettings& settings, int k, int nMode);

// The number a reference-number edit may hold for OperandKind nKind, or nothing when the text has a
// character outside the kind's set or names a number above the kind's highest.
std::optional<int> ValidateRefNo(int nKind, std::string_view strText);
// Takes an accepted reference number of output k: 0 is stored as 1. False when refused.
bool TakeAqRefNo(AqSettings& settings, int k, std::string_view strText);

// The label of a constant output k (0..3): the register name, strUnitFormat (whose ':' puts the
// number as NN.NN) and the value in volts or, in a current mode, the value x 4; empty for a reference.
std::string AqValueLabel(const AqSettings& settings, int k, const std::string& strUnitFormat);
