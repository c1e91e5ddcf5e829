// Device link: the replies of the program upload read into a program image. Each decoder reads one
// reply at the fixed positions of its shape and writes the records it carries into the image it is
// given, never into the open program, so the upload can fill a private copy and the comparison can
// read the relay's program beside the editor's. Window-free.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "model/program_data.h"
#include "model/run_state.h"

// The relay's summer-time mode and user rule as its "SR" "N" reply gives them.
struct UploadSummerTime {
    int nMode = 0;
    int rule[5] = {};
};

// Everything the upload writes, as one value. The upload starts it from the open program
// (TakeUploadImage), reads every section into it and hands it back whole (StoreUploadImage), so a
// failure midway leaves the program as it was.
struct UploadImage {
    ProgramImage m_program{};  // lines, links and block tables; the row flags are not read
    TextScreen m_textScreens[TEXT_SCREEN_COUNT]{};
    uint8_t m_userGlyphs[VIEW_USER_GLYPHS][32]{};
    int m_nUserGlyphs = 0;
    int m_channelValues[RUN_CHANNEL_SETTINGS]{};  // the first int of each channel settings entry
    int m_sysSet[SYSSET_COUNT]{};
    int m_nDeviceSet[6]{};
    int m_nXSettings = 0;
    int m_nExpansionsFound = 0;
    // The summer-time rule, which the view keeps beside the program rather than in it, so it is taken
    // in apart (ApplyUploadImage); none when its read gave nothing, which the upload goes on from.
    std::optional<UploadSummerTime> m_summerTime;
};

// Copies what the upload writes out of the program into image, and back.
void TakeUploadImage(const ProgramData& program, UploadImage& image);
void StoreUploadImage(const UploadImage& image, ProgramData& program);

// A checked reply frame from its STX; positions are absolute frame positions.
using UploadReply = std::span<const uint8_t>;

// ---- the field conversions --------------------------------------------------------------------

// One byte from two characters: (16 x (c1 + 13) + c2) modulo 256, the packed BCD byte of two digits.
uint8_t ReplyBcd(UploadReply reply, int nHigh, int nLow);
// 16 x the hex digit value of the first + that of the second, modulo 256.
uint8_t ReplyHex(UploadReply reply, int nHigh, int nLow);
// The character less '0', modulo 256.
uint8_t ReplyDigit(UploadReply reply, int nAt);
// A ContactRef from the three characters at nAt: 'L', 'o' when the characters at nBlank1 and nBlank2
// are both blanks, else the letter and the hex pair after it.
void ReplyContact(UploadReply reply, int nAt, int nBlank1, int nBlank2, uint8_t* pRef);
// A signed operand text (flag, sign, five digits) at nAt into the three OperandRef bytes.
void ReplySignedOperand(UploadReply reply, int nAt, uint8_t* pRef);
// An unsigned operand text (flag, five digits) at nAt into the three OperandRef bytes.
void ReplyUnsignedOperand(UploadReply reply, int nAt, uint8_t* pRef);
// An output field at nAt into its kind and number bytes.
void ReplyOutput(UploadReply reply, int nAt, uint8_t* pField);

// An analog input channel's AR reply into its A record: the gain's hundreds, the rest of the gain,
// the offset's sign byte and the offset.
void StoreAnalogInputReply(UploadReply reply, uint8_t* pRecord);

// ---- the sections ------------------------------------------------------------------------------

// The decoder of one request's reply; nOrdinal is the request's 1-based number in its section.
using UploadDecoder = void (*)(UploadReply reply, int nOrdinal, UploadImage& image);

enum class UploadParam : uint8_t {
    Decimal,         // "%02d" of the ordinal (line groups)
    Hex,             // "%02X" of the ordinal (block numbers)
    OneHexDigit,     // one "%X" digit of the ordinal (analog channels)
    RegisterGroup,   // "%02X" of 1 + 16 (ordinal - 1), then "10"
    AnalogOutputs,   // "0104"
    RegisterValues,  // "%02X" of 0xD0 + 4 (ordinal - 1), then "04"
    Glyph,           // "%02X" of ordinal - 1 + 5
    None,
};

// When a section is read.
enum class UploadWhen : uint8_t { Always, PwmModel, LinkModel };

struct UploadSection {
    unsigned nTextId;       // the progress text; 0 for the settings reads, which leave the window alone
    const char* szCommand;  // the letters and the parameter letters before the number ("FRT", "GRAS")
    int nShape;             // CommandIndex of the request
    int nRequests;          // for the analog inputs the most; AnalogInputCount tells
    UploadParam param;
    UploadWhen when;
    UploadDecoder pDecoder;
};

// The sections of the upload in the order they are read.
std::span<const UploadSection> UploadSections();
// The same for a relay of firmware 2.5 or lower, in the old frame set. Its replies are stored in the
// old program-file forms (12-byte lines in the first 2400 line bytes, 12-character screen rows,
// characters where the old forms keep them), which ConvertOldRungs turns into the current ones.
// Glyph replies set the user glyph count to 40.
std::span<const UploadSection> OldUploadSections();

// The analog input channels the relay has: 8 when its firmware text read as a decimal number is
// above 1.6, else 4.
int AnalogInputCount(const char* szFirmware);
// With four channels, records 5..8 of the analog table take the defaults (0, 0x10, 0, 0).
void ClearMissingAnalogInputs(UploadImage& image);

// Writes the request of ordinal nOrdinal of the section into frame (at least 20 bytes) and returns its
// length.
int BuildUploadRequest(const UploadSection& section, int nOrdinal, std::span<uint8_t> frame);
