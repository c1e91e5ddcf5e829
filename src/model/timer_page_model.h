// Element parameter dialog: the timer page without its window. What a timer record shows in the
// page's fields, and what each choice and each typed text writes into the page's copy of the T table.
// The page's window only carries these states to its controls and its controls' events back here.
//
// A timer record is 10 bytes at 1 + 10 x (n - 1) of the T table:
//   byte 1     high nibble the mode 0..7, low nibble the time base 1..4
//   bytes 2, 3 the preset's ValueSource b0, b1; byte 6 its b2 (the number of an AT..AR reference)
//   bytes 4, 5 the extra input, a ContactRef ('L', 'o' for none); in mode 7 'T' and the partner's number
// Mode 7 is the paired timer: timer n and timer n + 1 both hold mode 7 and are edited together.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/hex_number_field.h"

constexpr int TIMER_RECORD_BYTES = 10;
constexpr int TIMER_BYTE_MODE = 1;  // mode and time base
constexpr int TIMER_BYTE_PRESET_B0 = 2;
constexpr int TIMER_BYTE_PRESET_B1 = 3;
constexpr int TIMER_BYTE_INPUT_LETTER = 4;
constexpr int TIMER_BYTE_INPUT_NUMBER = 5;
constexpr int TIMER_BYTE_PRESET_B2 = 6;

constexpr int TIMER_MODE_NONE = 0;  // no function: the page offers no parameters
constexpr int TIMER_MODE_SINGLE_LAST = 6;
constexpr int TIMER_MODE_PAIRED = 7;
// The radio positions of the page: 0 a single timer, 3 a paired one (the coil prefix 'P').
constexpr int TIMER_MODE_INDEX_SINGLE = 0;
constexpr int TIMER_MODE_INDEX_PAIRED = 3;

// The modes whose timers also read the extra input.
constexpr bool TimerModeUsesInput(int nMode) {
    return nMode == 2 || nMode == 3 || nMode == 4 || nMode == 6;
}

// The constant mask of a preset by time base: "##.##" for 1 (hundredths), "###.#" for 2 (tenths),
// "####" for 3 and 4 (seconds, minutes) and for a base the record should not hold.
const char* TimerPresetMask(int nTimeBase);

// The four digits a constant preset stores, made from the text of its edit under strMask: the text's
// decimals are completed to the mask's decimal places, its point removed and zeros put in front ("12"
// and "12." are 1200 under "##.##", 0012 under "####"; "12.5" is 0125 under "###.#"). Only the first
// four digits count.
// Empty when the text holds anything but digits and one point, so nothing else reaches the record.
std::string TimerPresetDigits(const std::string& strText, const std::string& strMask);

// Which of the two timers a field edits: the timer shown, or the second timer of its pair.
enum class TimerSide { This, Partner };

// A preset as the page shows it.
struct TimerPresetField {
    int nKindEntry = 0;  // entry of the kind list: 0 N (constant), 1 V, 2 A, 3 T, 4 C, 5 AT .. 12 AR
    std::string strConstant = "0000";  // the four stored digits, "0000" for a reference
    std::string strNumber;             // the referenced number "%.2X", empty for a constant
    std::string strMask = "####";      // the constant edit's mask for the timer's time base
};

// The states of the page's fields for one timer (and its partner when paired).
struct TimerPageFields {
    int nMode = 0;
    int nTimeBase = 1;
    int nModeIndex = TIMER_MODE_INDEX_SINGLE;
    std::vector<std::string> modeEntries;  // "0".."6", or the single "7" of a pair
    int nModeEntry = 0;
    bool bModeListEnabled = true;
    bool bParamsEnabled = true;  // radios, time bases and preset kinds: all but mode 0
    bool bPairEnabled = true;    // the pairing radio: not in mode 0 and not on the last timer
    int nTimeBaseEntry = 0;
    TimerPresetField preset;
    bool bConstantEnabled = true;
    bool bReferenceEnabled = false;
    bool bInputEnabled = false;  // the input kind list
    int nInputEntry = -1;        // -1: the list shows no entry
    bool bInputNumberEnabled = false;
    std::string strInputNumber;
    unsigned nDescriptionId = 0;  // the mode's description string
    int nPictureId = 0;           // the mode's picture
    // The second timer, in mode 7 only.
    bool bPaired = false;
    int nPartnerTimeBase = 1;
    int nPartnerTimeBaseEntry = 0;
    TimerPresetField partnerPreset;
    bool bPartnerConstantEnabled = false;
    bool bPartnerReferenceEnabled = false;
};

// The fields of timer nIndex (0-based) of table (the whole T area, lead byte first) on a program of
// 200 lines (bLimit200) or 300. A record beyond the table gives the fields of a new record.
TimerPageFields TimerFieldsOf(std::span<const uint8_t> table, int nIndex, bool bLimit200);

// The preset of the three ValueSource bytes as the kind list and the two edits show it.
TimerPresetField TimerPresetOf(uint8_t b0, uint8_t b1, uint8_t b2, int nTimeBase);

// The number of timers the page lists; the last of them has no partner to pair with.
int TimerCount(bool bLimit200);

// ---- what the user's choices write ---------------------------------------------------------------------
// Each takes the whole T area and the 0-based index of the timer shown, and writes nothing when the
// record (or the partner's) lies beyond the table.

// A mode 0..6 from the mode list.
void SetTimerMode(std::span<uint8_t> table, int nIndex, int nMode);
// Entry 0..3 of a time base list: time base entry + 1.
void SetTimerTimeBase(std::span<uint8_t> table, int nIndex, TimerSide side, int nEntry);
// Pairs timer nIndex with the next: both get mode 7 and the input 'T' with the partner's number, and
// keep their time bases. Refused (false, nothing written) on the last timer.
bool PairTimer(std::span<uint8_t> table, int nIndex, bool bLimit200);
// Back to a single timer in mode 1; a partner it was paired with becomes mode 1 too. A timer that was
// not paired leaves the next timer alone.
void UnpairTimer(std::span<uint8_t> table, int nIndex);
// Entry of a preset kind list: a constant 0000, or the first element of the kind (V01, AT01, ...).
void SetTimerPresetKind(std::span<uint8_t> table, int nIndex, TimerSide side, int nKindEntry);
// Entry of the input list: 0 no input ('L', 'o'), else the entry's letter with the number 01.
void SetTimerInputKind(std::span<uint8_t> table, int nIndex, int nEntry, bool bLimit200);
// The constant edit's text under its mask; written only while the preset is a constant.
void SetTimerPresetConstant(std::span<uint8_t> table, int nIndex, TimerSide side, const std::string& strText,
                            const std::string& strMask);

// The preset's reference number field (edit 1003 or 1007) changed: checked against the kind shown
// and written by the ValueSource layout (CheckTypedNumber: a DR number past F0 is F0). A refused text
// writes nothing.
HexFieldResult SetTimerPresetNumber(std::span<uint8_t> table, int nIndex, TimerSide side, int nKindEntry,
                                    const std::string& strText, int nCaret, bool bLimit200);
// The input number field changed: checked against the input's letter and written into byte 5, unless
// the input is Low, which takes any text and writes nothing.
HexFieldResult SetTimerInputNumber(std::span<uint8_t> table, int nIndex, const std::string& strText,
                                   int nCaret, bool bLimit200);
