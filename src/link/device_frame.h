// Device link: the layout of the relay's request and reply frames, the checksum rule, the check of a
// received reply and the fields the system reads from the common replies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

constexpr uint8_t FRAME_STX = 0x02;
constexpr uint8_t FRAME_ETX = 0x03;
constexpr uint8_t FRAME_REQUEST_MARK = '?';
constexpr uint8_t FRAME_GOOD_MARK = '#';
constexpr uint8_t FRAME_ERROR_MARK = '%';
constexpr uint8_t FRAME_REQUEST_UNIT = '1';

// The fixed head of every request; the parameters follow from byte 7 and the frame ends in two
// checksum digits and ETX at the length of its shape.
struct RequestFrame {
    uint8_t m_byStx;         // FRAME_STX
    uint8_t m_byMark;        // '?'
    uint8_t m_szStation[2];  // g_nStationNo as two decimal digits, tens first
    uint8_t m_byUnit;        // '1'
    uint8_t m_szCommand[2];  // the two command letters
};
static_assert(sizeof(RequestFrame) == 7);

// The fixed head of every reply; the data follow from byte 7 up to the checksum.
struct ReplyFrame {
    uint8_t m_byStx;         // FRAME_STX
    uint8_t m_byMark;        // '#' good, '%' error
    uint8_t m_szStation[2];  // the answering station, two decimal digits
    uint8_t m_byDevice;      // device byte; in the "MR" reply the brand marker
    uint8_t m_szCommand[2];  // the request's letters (good reply); byte 5 is the code of an error reply
};
static_assert(sizeof(ReplyFrame) == 7);

constexpr int FRAME_HEAD_BYTES = sizeof(RequestFrame);
constexpr int FRAME_TAIL_BYTES = 3;  // two checksum digits and ETX
constexpr int FRAME_PARAM_START = 7;
constexpr int REPLY_ERROR_CODE_AT = 5;
constexpr int REPLY_BUFFER_BYTES = 200;  // callers' reply buffers; at most 160 bytes arrive

// The byte sum modulo 256 of bytes 0 .. n-4, the value the checksum digits of an n-byte frame carry.
// n must be at least 3 and within the frame.
uint8_t FrameSum(std::span<const uint8_t> frame, int n);

// True when an n-byte frame's bytes n-3, n-2 are the upper-case hex digits of its sum. Nothing is
// written, so a reply can be checked in place.
bool FrameChecksumMatches(std::span<const uint8_t> frame, int n);

// What a received reply is, before its fields are read.
enum class ReplyStatus {
    Good,          // STX, '#', the expected station, checksum and ETX at the expected length
    DeviceError,   // '%' in byte 1: the relay refused the request; see nErrorEntry
    Short,         // fewer bytes than the shape's reply length (or than an error reply needs)
    NoStx,         // byte 0 is not STX or byte 1 is neither '#' nor '%'
    BadChecksum,   // the checksum digits or the ETX do not match
    WrongStation,  // a good reply from another station than the one asked
};

struct ReplyCheck {
    ReplyStatus status;
    int nErrorEntry;  // DeviceError: 0..9, the entry of g_strDeviceErrors; -1 for an unknown code
};

// Classifies the nReceived bytes of reply against the reply length nReplyLen of its shape and the
// station nStation that was asked (0..99). Only bytes below nReceived (and within reply) are read.
ReplyCheck CheckReply(std::span<const uint8_t> reply, int nReceived, int nReplyLen, int nStation);

// The entry of g_strDeviceErrors for an error code character '1'..'9', 'A'; -1 for any other.
int DeviceErrorEntry(uint8_t byCode);

// ---- fields of the common replies (of a reply that CheckReply has accepted) ----------------------

// Where the fields of the "MR" mode reply stand. Every reader of the reply takes its bytes from here.
constexpr int MODE_BRAND_AT = 4;      // '2': a relay of the YOR brand
constexpr int MODE_RUNNING_AT = 7;    // '1': the relay's program runs, '0' it is stopped
constexpr int MODE_FIRMWARE_AT = 8;   // the firmware's major digit; the minor one follows
constexpr int MODE_MODEL_AT = 10;     // the model code, two hex digits
constexpr int MODE_PASSWORD_AT = 12;  // '1': the relay's program has a password
constexpr uint8_t MODE_YOR_BRAND = '2';

// Where the fields of the "SR" system reply stand, likewise.
constexpr int SYSTEM_LANGUAGE_AT = 7;  // the LCD language, one hex digit
constexpr int SYSTEM_STATUS_AT = 8;    // '0': monitoring, the upload and the compare may go on
constexpr int SYSTEM_SETTINGS_AT = 9;  // four setting digits, in the order of the "SW" digits s1..s4
constexpr int SYSTEM_SETTING_DIGITS = 4;

// The fields of the "MR" mode reply (16 bytes).
struct ModeReplyFields {
    bool bYorBrand;      // byte 4 is '2'
    bool bRunning;       // byte 7 is '1'
    int nFirmwareMajor;  // digit value of byte 8
    int nFirmwareMinor;  // digit value of byte 9
    int nModelCode;      // bytes 10-11, two hex digits
    bool bPasswordSet;   // byte 12 is '1'

    float FirmwareVersion() const { return float(nFirmwareMajor) + float(nFirmwareMinor) / 10.0f; }
};

// The fields of the "SR" system reply (16 bytes).
struct SystemReplyFields {
    int nLanguage;                            // byte 7, one hex digit
    uint8_t byStatus;                         // byte 8: '0' lets monitoring, upload and compare go on
    uint8_t settings[SYSTEM_SETTING_DIGITS];  // bytes 9-12 as received, in the order of "SW" s1..s4
};

// The fields of the "SR" "U" extended settings reply (23 bytes).
struct SystemExtReplyFields {
    int nLanguage;       // bytes 8-9, hex pair
    int nLanguageIndex;  // bytes 10-11, hex pair: the combo index of the ninth language
};

// The fields of the "XR" X settings reply (12 bytes).
struct XReplyFields {
    int nNumber;  // byte 7, a decimal digit: the I/O number
    int nFlags;   // byte 8, a decimal digit: the flag digit of "XW"
};

// Each reader returns nothing when the reply is shorter than its shape or a digit field holds a
// character that is no digit of its kind.
std::optional<int> ReadIdReply(std::span<const uint8_t> reply);  // "IR": the device's station 0..99
std::optional<ModeReplyFields> ReadModeReply(std::span<const uint8_t> reply);
std::optional<bool> ReadPasswordReply(std::span<const uint8_t> reply);  // "PA": true when accepted
std::optional<SystemReplyFields> ReadSystemReply(std::span<const uint8_t> reply);
std::optional<SystemExtReplyFields> ReadSystemExtReply(std::span<const uint8_t> reply);
std::optional<XReplyFields> ReadXReply(std::span<const uint8_t> reply);
