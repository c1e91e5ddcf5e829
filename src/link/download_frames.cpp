// Device link: the new frame set's download frames and their skip rules.
#include "link/download_frames.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "link/comm_protocol.h"
#include "link/device_frame.h"
#include "link/firmware_version.h"
#include "link/glyph_codec.h"
#include "link/line_group_codec.h"
#include "model/analog_settings_rules.h"
#include "model/program_data.h"
#include "model/shared_codes.h"

namespace {

// Turns the program's block records, texts, lines and glyphs into the request frames of a
// download, for the new frame set and for the old one. BuildDownloadFrame and
// BuildOldDownloadFrame find the kind in a table, check the number and call that kind's builder. A
// builder fetches its record and usually returns DOWNLOAD_SKIPPED if the block is unused or still
// at its default. Otherwise Begin writes the head, CFrameText appends the fields in order, and a
// checksum closes the frame at a fixed length. Because that length is fixed, the alternative forms
// of a field must fill the same number of characters.
constexpr uint8_t BLANK = ' ';

// Writes a frame's characters one after the other from a position.
class CFrameText {
public:
    // Holds a view of the caller's buffer and the next write position, so the order of the calls
    // is the layout of the frame.
    CFrameText(std::span<uint8_t> frame, int nAt) : m_frame(frame), m_nAt(nAt) {}

    // There is no bounds check here; both public functions refuse a buffer shorter than
    // DOWNLOAD_FRAME_BYTES before a builder runs.
    void Ch(int c) { m_frame[size_t(m_nAt++)] = uint8_t(c); }
    void Str(std::string_view str) {
        for (char c : str)
            Ch(c);
    }
    // An operand name is always four characters, so a short one never shifts the fields after it.
    void Name(const std::string& str) {
        for (size_t i = 0; i < 4; ++i)
            Ch(i < str.size() ? str[i] : ' ');
    }
    // Plain addition to '0', so 10 would come out as ':' and not as a letter. Fields that may hold
    // more than 9 as a hex digit go through HexDigit or Hex.
    void Nibble(int v) { Ch('0' + v); }
    // Two decimal digits from one packed byte: 0x47 gives "47".
    void Bcd(uint8_t b) {
        Nibble(b >> 4);
        Nibble(b & 15);
    }
    void Hex(uint8_t b) {
        Ch(HexDigit(uint8_t(b >> 4)));
        Ch(HexDigit(uint8_t(b & 15)));
    }
    // Block numbers go in hex: timer 31 is sent as "1F" and data register 240 as "F0".
    void Number(int n) {  // a block number, "%02X"
        char sz[8];
        std::snprintf(sz, sizeof sz, "%02X", n & 0xFF);
        Str(sz);
    }
    // "   " for the no-input marker 'L', 'o'; otherwise the letter and the number.
    void Contact(uint8_t byLetter, uint8_t byNumber) {
        if (byLetter == 'L' && byNumber == 'o') {
            Str("   ");
            return;
        }
        Ch(byLetter);
        Hex(byNumber);
    }
    void Output(uint8_t byKind, uint8_t byNumber) {
        if (byKind == 0) {
            Str("   ");
            return;
        }
        Ch(byKind == 1 ? 'M' : 'N');
        Hex(byNumber);
    }
    // Five characters either way. A high nibble of 0..9 in x means a packed constant, so 0x12,
    // 0x34 gives "01234"; a higher one means an operand, sent as '1' and its four-character name.
    // z matters only for the operand.
    void Value5(uint8_t x, uint8_t y, uint8_t z) {
        if ((x & 0xF0) <= 0x90) {
            Ch('0');
            Bcd(x);
            Bcd(y);
        } else {
            Ch('1');
            Name(DeviceOperandName(x, y, z));
        }
    }
    // Seven characters either way: 0x01, 0x23, 0x45 gives "0012345", and an operand's name is
    // filled up with "00".
    void Value7(uint8_t x, uint8_t y, uint8_t z) {
        if ((x & 0xF0) <= 0x90) {
            Ch('0');
            Bcd(x);
            Bcd(y);
            Bcd(z);
        } else {
            Ch('1');
            Name(DeviceOperandName(x, y, z));
            Str("00");
        }
    }
    // Seven characters from three bytes. The first high nibble is 0 for plus, 1 for minus and
    // higher for an operand; the low nibble is the first of five digits. 0x11, 0x23, 0x45 gives
    // "0-12345", while a plus sign goes as '0'.
    void Signed(const uint8_t* p) {
        if ((p[0] & 0xF0) <= 0x10) {
            Ch('0');
            Ch((p[0] >> 4) == 1 ? '-' : '0');
            Nibble(p[0] & 15);
            Bcd(p[1]);
            Bcd(p[2]);
        } else {
            Ch('1');
            Name(BlockOperandName(p[0] >> 4, p[1]));
            Str("00");
        }
    }
    // Six characters: like Signed but without a place for the sign, so a high nibble of 1 is
    // accepted and not sent. The character that closes an operand differs by frame, a blank for
    // "PI" and '0' for "AR".
    void Unsigned(const uint8_t* p, char cClose) {
        if ((p[0] & 0xF0) <= 0x10) {
            Ch('0');
            Nibble(p[0] & 15);
            Bcd(p[1]);
            Bcd(p[2]);
        } else {
            Ch('1');
            Name(BlockOperandName(p[0] >> 4, p[1]));
            Ch(cClose);
        }
    }

    // The old frames' reference to an operand: its kind letter, '0', the hex digit of its number,
    // then blanks to the width of the field.
    void OldReference(uint8_t x, int nBlanks) {
        // Indexed by the high nibble: 0xA gives 'A', 0xC 'C', 0xD 'V', and the rest 'T'. With two
        // blanks 0xC5 becomes "C05  ", as wide as the flag and four digits of a constant.
        constexpr char KIND_LETTERS[16] = {'T', 'T', 'T', 'T', 'T', 'T', 'T', 'T',
                                           'T', 'T', 'A', 'T', 'C', 'V', 'T', 'T'};
        Ch(KIND_LETTERS[x >> 4]);
        Ch('0');
        Ch(HexDigit(uint8_t(x & 15)));
        for (int i = 0; i < nBlanks; ++i)
            Ch(BLANK);
    }

private:
    std::span<uint8_t> m_frame;
    int m_nAt;
};

// A value of the old frames is a constant while its first byte's high nibble is a decimal digit.
bool IsOldConstant(uint8_t x) {
    return (x & 0xF0) <= 0x90;
}

// Heads a frame: the request head, then the letters after the two command letters.
CFrameText Begin(std::span<uint8_t> frame, const char (&szLetters)[3], std::string_view strMore = {}) {
    // The text starts at FRAME_PARAM_START, behind what WriteRequestHead fills in. The further
    // letters count as parameters and so take up frame length.
    CCommProtocol::WriteRequestHead(frame, szLetters);
    CFrameText text(frame, FRAME_PARAM_START);
    text.Str(strMore);
    return text;
}

// The checksum's place comes from the shape's length and not from the number of characters
// written, so a builder that gains or loses a character no longer fits its shape. The shape is
// handed back as the builder's result.
int Finish(std::span<uint8_t> frame, CommandIndex nShape) {
    CCommProtocol::AddChecksum(frame, RequestLength(nShape));
    return nShape;
}

// True when the record's bytes from byte 1 on are the given ones.
bool Holds(const uint8_t* r, std::initializer_list<int> bytes) {
    int k = 1;
    for (int b : bytes)
        if (r[k++] != uint8_t(b))
            return false;
    return true;
}

bool Used(const uint8_t* pFlags, int n) {
    return pFlags[n] != 0;
}

// The mode is the high nibble of byte 1. The value's third byte lies at 6, behind the contact in
// bytes 4 and 5, because the first two value bytes fill 2 and 3.
int Timer(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::T, n);
    if (!Used(p.m_blockUsed.m_T, n) || Holds(r, {0x11, 0, 0, 'L', 'o'}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "FW", "T");
    t.Number(n);
    t.Ch('0');
    t.Nibble(r[1] >> 4);
    t.Nibble(r[1] & 15);
    // Two blank bytes also stand for no contact here. Contact knows only the 'L', 'o' marker and
    // would send the blanks as a blank letter followed by "20".
    if ((r[4] == 'L' && r[5] == 'o') || (r[4] == BLANK && r[5] == BLANK)) {
        t.Str("   ");
    } else {
        t.Ch(r[4]);
        t.Hex(r[5]);
    }
    t.Value5(r[2], r[3], r[6]);
    t.Str("00000");
    return Finish(f, CMD_FWT);
}

int Counter(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::C, n);
    if (!Used(p.m_blockUsed.m_C, n) || Holds(r, {0x10, 0, 0, 'L', 'o', 'L', 'o', 0, 0}))
        return DOWNLOAD_SKIPPED;
    // Kept as the character that is sent, so the comparisons below are with '8' and '7' and not
    // with numbers.
    const int m = '0' + (r[1] >> 4);
    CFrameText t = Begin(f, "FW", "C");
    t.Number(n);
    t.Ch('0');
    t.Ch(m);
    // Mode 8 uses the record differently: bytes 4 and 5 begin a second value instead of a contact,
    // bytes 6 and 7 complete the two values, and 8 and 9 hold a third. It therefore has a longer
    // shape of its own.
    if (m == '8') {
        t.Str("I0");
        t.Nibble(r[1] & 15);
        // The ten-byte record has no room for the third byte of this value, so it is kept in the
        // same table at BLOCK_C_EXTRA_OFFSET plus the counter's number.
        t.Value5(r[8], r[9], p.m_blockTables.m_C[BLOCK_C_EXTRA_OFFSET + n]);
        t.Value7(r[2], r[3], r[6]);
        t.Value7(r[4], r[5], r[7]);
        return Finish(f, CMD_FWC_LONG);
    }
    if (m == '7') {
        t.Str("I0");
        t.Nibble(r[1] & 15);
    } else {
        t.Contact(r[4], r[5]);
    }
    // A zero or blank letter means no second contact, in addition to the marker that Contact
    // checks.
    if (r[6] == 0 || r[6] == BLANK)
        t.Str("   ");
    else
        t.Contact(r[6], r[7]);
    t.Value7(r[2], r[3], r[8]);
    return Finish(f, CMD_FWC);
}

// A comparator input: a constant, or the operand whose kind byte is stored 0x10 below its kind.
void CompareInput(CFrameText& t, uint8_t byKind, uint8_t byValue) {
    // Both forms fill five characters. For a constant the two bytes are four packed digits. For an
    // operand the sum is cut to a byte, so a stored 0xF3 becomes 0x103 and then kind 0x03.
    if ((byKind & 0xF0) <= 0x90) {
        t.Ch('0');
        t.Bcd(byKind);
        t.Bcd(byValue);
    } else {
        t.Ch('1');
        t.Name(BlockOperandName((byKind + 0x10) & 0xFF, byValue));
    }
}

int Compare(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::G, n);
    // The low inputs are the default on every model: a record left at inputs 5 and 6 is sent.
    if (!Used(p.m_blockUsed.m_G, n) || Holds(r, {0x12, 0, 0, 1, 2, 0xF3, 0xF3}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "FW", "G");
    t.Number(n);
    t.Ch('0');
    t.Nibble(r[1] >> 4);
    t.Ch(HexDigit(uint8_t(r[1] & 15)));
    // The kind bytes of the two inputs lie at 6 and 7, their values at 4 and 5, hence the crossed
    // order.
    CompareInput(t, r[6], r[4]);
    CompareInput(t, r[7], r[5]);
    t.Value5(r[2], r[3], r[8]);
    return Finish(f, CMD_FWG);
}

int Rtc(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::R, n);
    if (!Used(p.m_blockUsed.m_R, n) || Holds(r, {0x10, 7, 7, 0, 0, 0, 0}))
        return DOWNLOAD_SKIPPED;
    const int m = r[1] >> 4;
    // A weekday of 7 means none.
    auto d = [](uint8_t b) { return b == 7 ? '0' : '0' + b; };
    CFrameText t = Begin(f, "FW", "R");
    t.Number(n);
    t.Ch('0');
    t.Nibble(m);
    // Each of the three branches writes twelve characters, which lets all modes share the shape
    // CMD_FWR. Mode 3 sends bytes 2 to 7 as plain digit pairs without the weekday rule.
    if (m == 3) {
        for (int k = 2; k <= 7; ++k)
            t.Bcd(r[k]);
    } else if (m == 4) {
        // Mode 4 has one weekday and no use for bytes 2 and 6; zeros fill their places so that the
        // other fields stay where the remaining modes have them.
        t.Str("000");
        t.Ch(d(r[3]));
        t.Bcd(r[4]);
        t.Bcd(r[5]);
        t.Str("00");
        t.Bcd(r[7]);
    } else {
        t.Ch('0');
        t.Ch(d(r[2]));
        t.Ch('0');
        t.Ch(d(r[3]));
        for (int k = 4; k <= 7; ++k)
            t.Bcd(r[k]);
    }
    return Finish(f, CMD_FWR);
}

// The used flag is not consulted: a screen is left out only when byte 1 is blank and the whole
// text is blank or zero. The text is changed in a local copy, since the program is const.
int Screen(std::span<uint8_t> f, const ProgramData& p, int n, double fFirmware) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::H, n);
    const uint8_t* pText = &p.m_textScreens[n].m_text[0][0];
    uint8_t screen[64];
    std::copy_n(pText, 64, screen);
    if (r[1] == BLANK && std::all_of(screen, screen + 64, [](uint8_t b) { return b == BLANK || b == 0; }))
        return DOWNLOAD_SKIPPED;
    // The relay shows a zero byte as a blank, except the second byte of a double-width glyph.
    for (int i = 1; i < 64; ++i)
        if (screen[i] == 0 && screen[i - 1] != 0xFF)
            screen[i] = BLANK;
    // Up to 3.09 the relay has no word or on/off fields: their six bytes go as blanks.
    if (!FirmwareAbove(fFirmware, 3.09)) {
        // Goes through the 64 characters as one run, not row by row. The fill stops at the end of
        // the buffer, and adding 5 together with the loop's own step passes the six bytes just
        // blanked.
        for (int i = 0; i < 64; ++i) {
            if (screen[i] >= 0xF0 && screen[i] <= 0xF2 && i + 1 < 64 &&
                (screen[i + 1] == 'W' || screen[i + 1] == 'O')) {
                std::fill(screen + i, screen + std::min(i + 6, 64), BLANK);
                i += 5;
            }
        }
    }
    CFrameText t = Begin(f, "FW", "H");
    t.Number(n);
    t.Nibble(r[1] >> 4);
    for (uint8_t b : screen)
        t.Ch(b);
    return Finish(f, CMD_FWH);
}

// There is no used flag for a channel; AnalogInputIsDefault alone decides whether it is left out.
// The channel number goes as a single hex digit.
int AnalogIn(std::span<uint8_t> f, const ProgramData& p, int c) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::A, c);
    if (AnalogInputIsDefault({r, 10}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "AW");
    t.Ch(HexDigit(uint8_t(c)));
    t.Nibble(r[1] & 15);
    t.Bcd(r[2]);
    t.Ch(AnalogOffsetSignChar(r[3]));
    t.Bcd(r[4]);
    return Finish(f, CMD_AW);
}

// A P value: a constant of five digits, or an operand and the closing character.
void PwmValue(CFrameText& t, const uint8_t* v, char cClose) {
    // Six characters either way, flag included: 0x01, 0x23, 0x45 gives "012345".
    if ((v[0] & 0xF0) <= 0x90) {
        t.Ch('0');
        t.Nibble(v[0] & 15);
        t.Bcd(v[1]);
        t.Bcd(v[2]);
    } else {
        t.Ch('1');
        t.Name(DeviceOperandName(v[0], v[1], v[2]));
        t.Ch(cClose);
    }
}

// Holds starts one byte after the pointer it is given, so the loop covers bytes 2..49 in groups of
// six and the last call bytes 50..55. Together with byte 1 that is the whole of what the long
// frame sends.
bool PwmIsDefault(const uint8_t* r) {
    if (r[1] != 0x11)
        return false;
    for (int k = 0; k < 8; ++k)
        if (!Holds(r + 6 * k + 1, {0, 0, 1, 0, 0, 0}))
            return false;
    return Holds(r + 49, {'L', 'o', 'L', 'o', 'L', 'o'});
}

int Pwm(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::P, n);
    // The high nibble of byte 1 picks the shape: 1 is the long frame with three contacts and eight
    // pairs of values, and everything else goes as the short one.
    if ((r[1] >> 4) != 1) {
        // The short shape goes whether the block is used or not.
        CFrameText t = Begin(f, "FW", "P");
        t.Number(n);
        t.Ch('2');
        t.Nibble(n);
        // A constant here has four digits from bytes 3 and 4, and byte 2 only tells the two forms
        // apart. The second value, from byte 5, has the usual five digits.
        if ((r[2] & 0xF0) <= 0x90) {
            t.Ch('0');
            t.Bcd(r[3]);
            t.Bcd(r[4]);
        } else {
            t.Ch('1');
            t.Name(DeviceOperandName(r[2], r[3], r[4]));
        }
        PwmValue(t, r + 5, ' ');
        return Finish(f, CMD_FWP_SHORT);
    }
    if (!Used(p.m_blockUsed.m_P, n) || PwmIsDefault(r))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "FW", "P");
    t.Number(n);
    t.Nibble(r[1] >> 4);
    t.Nibble(n);
    t.Nibble(r[1] & 15);
    for (int k = 50; k <= 54; k += 2)
        t.Contact(r[k], r[k + 1]);
    for (int k = 0; k < 8; ++k) {
        // Within each group the value at bytes 5..7 goes before the one at 2..4, the reverse of
        // their order in the record.
        PwmValue(t, r + 5 + 6 * k, '0');
        PwmValue(t, r + 2 + 6 * k, '0');
    }
    return Finish(f, CMD_FWP);
}

// The link block of either set: the old one sends the first bit number as '0' and one digit and the
// word as BCD, the new one both as hex pairs.
int LinkFrame(std::span<uint8_t> f, const ProgramData& p, int n, bool bOld) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::L, n);
    if (!Used(p.m_blockUsed.m_L, n) || Holds(r, {0x11, 'I', 1, 1}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "FW", "L");
    t.Number(n);
    // The two nibbles of byte 1 go in reverse, the low one first.
    t.Nibble(r[1] & 15);
    t.Nibble(r[1] >> 4);
    t.Ch(r[2]);
    if (bOld) {
        t.Ch('0');
        t.Ch(HexDigitChar(r[3]));
        t.Bcd(r[4]);
    } else {
        t.Hex(r[3]);
        t.Hex(r[4]);
    }
    return Finish(f, CMD_FWL);
}

int Link(std::span<uint8_t> f, const ProgramData& p, int n) {
    return LinkFrame(f, p, n, false);
}

int Move(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::MU, n);
    if (!Used(p.m_blockUsed.m_MU, n) || Holds(r, {0x10, 0, 0, 1, 0x80, 1, 0, 0, 1}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "GW", "MU");
    t.Number(n);
    t.Ch('0');
    t.Ch(HexDigit(uint8_t(r[1] >> 4)));
    t.Str("00");
    t.Ch(HexDigit(uint8_t(r[8] & 15)));
    t.Hex(r[9]);
    // Five characters either way. The packed constant is turned into a binary number and sent as
    // hex: 0x01, 0x23, 0x45 is 12345, which goes as "13039". With another high nibble, only byte 3
    // is sent, after "000".
    if ((r[2] >> 4) == 0) {
        const int v =
            10000 * (r[2] & 15) + 1000 * (r[3] >> 4) + 100 * (r[3] & 15) + 10 * (r[4] >> 4) + (r[4] & 15);
        // Four hex digits hold at most 65535; a larger constant is sent as the largest, so the
        // fields after it stay in place.
        const int nSent = std::min(v, 0xFFFF);
        t.Ch('1');
        t.Hex(uint8_t(nSent >> 8));
        t.Hex(uint8_t(nSent & 0xFF));
    } else {
        t.Str("000");
        t.Hex(r[3]);
    }
    t.Str("000");
    t.Hex(r[6]);
    return Finish(f, CMD_GWMU);
}

// There is a single shift block, so its used flag is no array and its number is written into the
// letters as "S01". The contact goes first although it lies last in the record.
int Shift(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::SHIFT, n);
    if (!p.m_blockUsed.m_S || Holds(r, {1, 'Q', 1, 'L'}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "FW", "S01");
    t.Contact(r[4], r[5]);
    t.Nibble(r[1]);
    t.Ch(r[2]);
    t.Hex(r[3]);
    return Finish(f, CMD_FWS);
}

// Both kinds have the same record layout and shape; they differ in the table, the used flags, the
// two letters and the default. An untouched multiply-divide block holds 1 in its three values, an
// add-subtract block 0.
int AddSubMulDiv(std::span<uint8_t> f, const ProgramData& p, int n, bool bMulDiv) {
    const uint8_t* r = p.m_blockTables.Record(bMulDiv ? BlockTable::MD : BlockTable::AS, n);
    const bool bUsed = Used(bMulDiv ? p.m_blockUsed.m_MD : p.m_blockUsed.m_AS, n);
    const bool bDefault =
        bMulDiv ? Holds(r, {0, 0, 1, 0, 0, 1, 0, 0, 1}) : Holds(r, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    if (!bUsed || bDefault)
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "GW", bMulDiv ? "MD" : "AS");
    t.Number(n);
    for (int k = 1; k <= 7; k += 3)
        t.Signed(r + k);
    t.Output(r[10], r[11]);
    return Finish(f, CMD_GW_ASMD);
}

int Pid(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::PI, n);
    if (!Used(p.m_blockUsed.m_PI, n) ||
        Holds(r, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "GW", "PI");
    t.Number(n);
    t.Nibble(r[1] & 15);
    // Bytes 2..7 hold two signed values of seven characters; the four values from byte 8 on are
    // unsigned and take six.
    t.Signed(r + 2);
    t.Signed(r + 5);
    for (int k = 8; k <= 17; k += 3)
        t.Unsigned(r + k, ' ');
    t.Output(r[20], r[21]);
    return Finish(f, CMD_GWPI);
}

int Mux(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::MX, n);
    if (!Used(p.m_blockUsed.m_MX, n) ||
        Holds(r, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'L', 'o', 'L', 'o'}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "GW", "MX");
    t.Number(n);
    t.Nibble(r[1] & 15);
    // The two contacts go ahead of the four values although they lie behind them in the record.
    t.Contact(r[14], r[15]);
    t.Contact(r[16], r[17]);
    for (int k = 2; k <= 11; k += 3)
        t.Signed(r + k);
    return Finish(f, CMD_GWMX);
}

int Ramp(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::AR, n);
    // The default is not all zero: read as five digits, the value at byte 8 is 1000, the one at 14
    // is 10 and the one at 17 is 100.
    if (!Used(p.m_blockUsed.m_AR, n) || Holds(r, {0x10, 0,    0, 0, 0, 0, 0, 0, 0x10, 0,   0,   0,   0, 0,
                                                  0,    0x10, 0, 1, 0, 0, 0, 0, 'L',  'o', 'L', 'o', 0}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "GW", "AR");
    t.Number(n);
    t.Nibble(r[1] & 15);
    t.Contact(r[23], r[24]);
    t.Contact(r[25], r[26]);
    for (int k = 2; k <= 8; k += 3)
        t.Signed(r + k);
    // Three unsigned values stand between the signed ones, and an operand among them is closed
    // with '0', not with the blank that Pid uses.
    for (int k = 11; k <= 17; k += 3)
        t.Unsigned(r + k, '0');
    t.Signed(r + 20);
    t.Output(r[27], r[28]);
    return Finish(f, CMD_GWAR);
}

int DataReg(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::DR, n);
    if (!Used(p.m_blockUsed.m_DR, n) || Holds(r, {0, 0, 0}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "GW", "DR");
    t.Number(n);
    t.Signed(r + 1);
    return Finish(f, CMD_GWDR);
}

// Registers nFirst .. nFirst + 3 from the channel settings (register 0xD0 is entry 6).
int DataRegValues(std::span<uint8_t> f, const ProgramData& p, int nFirst) {
    CFrameText t = Begin(f, "HW", "DR");
    t.Hex(uint8_t(nFirst));
    t.Str("04");
    for (int i = 0; i < 4; ++i) {
        // Register 0xD4 as nFirst gives entries 10 to 13. The channel settings are read from
        // m_runState, and there is no default to skip, so a frame in range is always built.
        const int v = ChannelSetting(p.m_runState, nFirst - 0xD0 + 6 + i).m_nValue;
        char sz[16];
        std::snprintf(sz, sizeof sz, "%.5d", v);
        const std::string_view str(sz);
        // The sign has a place of its own, so only the last five characters of the number follow
        // it: -12 prints as "-00012" and goes as '-' and "00012", while 12 goes as '0' and
        // "00012".
        t.Ch(v >= 0 ? '0' : '-');
        t.Str(str.substr(str.size() - 5));
    }
    return Finish(f, CMD_HWDR);
}

int AnalogOut(std::span<uint8_t> f, const ProgramData& p) {
    // The four outputs share one frame, so one record that differs from the default sends them
    // all, including those still at 0.
    bool bAny = false;
    for (int k = 1; k <= 4; ++k)
        bAny = bAny || !Holds(p.m_blockTables.Record(BlockTable::AQ, k), {0, 0, 0});
    if (!bAny)
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "PW", "AQ0104");
    for (int k = 1; k <= 4; ++k)
        t.Signed(p.m_blockTables.Record(BlockTable::AQ, k) + 1);
    return Finish(f, CMD_PWAQ);
}

int Glyph(std::span<uint8_t> f, const ProgramData& p, int g) {
    CFrameText t = Begin(f, "UW");
    // Glyph numbers start at 5 on the wire, so glyph 0 goes as "05". A blank glyph is sent too.
    t.Hex(uint8_t(g + 5));
    GlyphHexData hex;
    EncodeGlyphBitmap(std::span<const uint8_t, GLYPH_BYTES>(p.m_userGlyphs[g], GLYPH_BYTES), hex);
    t.Str(std::string_view(hex.m_szHex, GLYPH_HEX_CHARS));
    return Finish(f, CMD_UW);
}

// A line group of either set: the new payload, or the old one with one-digit numbers. A group whose
// lines hold only blanks and zero bytes is left out.
template <class Data>
int LineGroupFrame(std::span<uint8_t> f, const ProgramData& p, int g,
                   bool (*pEncode)(ConstLineBytes, int, Data&), CommandIndex nShape) {
    // Groups count from 1, so group 1 starts at the first line and group 3 behind the lines of two
    // whole groups.
    const uint8_t* pLines = p.m_lines + PROG_LINE_BYTES * LINE_GROUP_LINES * (g - 1);
    if (std::all_of(pLines, pLines + PROG_LINE_BYTES * LINE_GROUP_LINES,
                    [](uint8_t b) { return b == BLANK || b == 0; }))
        return DOWNLOAD_SKIPPED;
    Data data;
    // The encoder can refuse a group, and that group is then left out like an empty one.
    if (!pEncode(ConstLineBytes(p.m_lines), g, data))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "LW");
    char sz[8];
    // The group number is decimal, unlike the hex block numbers of Number: group 12 goes as "12",
    // not "0C".
    std::snprintf(sz, sizeof sz, "%02d", g);
    t.Str(sz);
    // The payload struct is sent byte for byte in memory order, so its layout is the frame's
    // layout; a member added or moved there changes what the relay receives.
    const uint8_t* pData = reinterpret_cast<const uint8_t*>(&data);
    for (size_t i = 0; i < sizeof data; ++i)
        t.Ch(pData[i]);
    return Finish(f, nShape);
}

int LineGroup(std::span<uint8_t> f, const ProgramData& p, int g) {
    return LineGroupFrame<LineGroupData>(f, p, g, EncodeLineGroup, CMD_LW);
}

// ---- the old frame set ----------------------------------------------------------------------

int OldLineGroup(std::span<uint8_t> f, const ProgramData& p, int g) {
    return LineGroupFrame<LineGroupDataOld>(f, p, g, EncodeLineGroupOld, CMD_LW_OLD);
}

int OldTimer(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::T, n);
    if (!Used(p.m_blockUsed.m_T, n) || Holds(r, {0x11, 0, 0, 'L', 'o'}))
        return DOWNLOAD_SKIPPED;
    // The old timer frame has the same fields as the new one in another order: contact first, then
    // the low nibble of byte 1, then the mode and the value.
    CFrameText t = Begin(f, "FW", "T");
    t.Number(n);
    if ((r[4] == 'L' && r[5] == 'o') || (r[4] == BLANK && r[5] == BLANK)) {
        t.Str("   ");
    } else {
        t.Ch(r[4]);
        t.Hex(r[5]);
    }
    t.Nibble(r[1] & 15);
    t.Ch('0');
    // The old relay numbers its timer modes from 1 and takes mode 0 as 8.
    t.Ch((r[1] >> 4) == 0 ? '8' : '0' + (r[1] >> 4));
    if (IsOldConstant(r[2])) {
        t.Ch('0');
        t.Bcd(r[2]);
        t.Bcd(r[3]);
    } else {
        t.OldReference(r[2], 2);
    }
    return Finish(f, CMD_FWT_OLD);
}

// A counter value of three BCD bytes, or the reference of its first byte.
void OldCounterValue(CFrameText& t, uint8_t a, uint8_t b, uint8_t c) {
    // Six characters either way: three packed bytes, or three reference characters and three
    // blanks.
    if (IsOldConstant(a)) {
        t.Bcd(a);
        t.Bcd(b);
        t.Bcd(c);
    } else {
        t.OldReference(a, 3);
    }
}

int OldCounter(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::C, n);
    if (!Used(p.m_blockUsed.m_C, n) || Holds(r, {0x10, 0, 0, 'L', 'o', 'L', 'o', 0, 0}))
        return DOWNLOAD_SKIPPED;
    const int m = '0' + (r[1] >> 4);
    CFrameText t = Begin(f, "FW", "C");
    t.Number(n);
    // The second contact is sent as blanks so that the mode character stays in the same place as
    // in the other modes.
    if (m == '8') {
        t.Str("I0");
        t.Nibble(r[1] & 15);
        t.Str("   ");
        t.Ch(m);
        if (IsOldConstant(r[8])) {
            t.Ch('0');
            t.Bcd(r[8]);
            t.Bcd(r[9]);
        } else {
            t.OldReference(r[8], 2);
        }
        OldCounterValue(t, r[2], r[3], r[6]);
        OldCounterValue(t, r[4], r[5], r[7]);
        return Finish(f, CMD_FWC_LONG);
    }
    if (m == '7') {
        t.Str("I0");
        t.Nibble(r[1] & 15);
    } else {
        t.Contact(r[4], r[5]);
    }
    t.Contact(r[6], r[7]);
    t.Ch(m);
    OldCounterValue(t, r[2], r[3], r[8]);
    return Finish(f, CMD_FWC_OLD);
}

// The letter of a comparator input's kind byte; a kind the old relay lacks leaves the cleared byte.
void OldCompareKind(CFrameText& t, uint8_t byKind) {
    constexpr char LETTERS[] = {'V', 'A', 'T', 'C'};
    // The kinds run from 0xF2 to 0xF5, so the offset picks the letter: the default 0xF3 is entry
    // 1, 'A', and default inputs 1 and 2 go as "A01" and "A02".
    if (byKind >= 0xF2 && byKind <= 0xF5)
        t.Ch(LETTERS[byKind - 0xF2]);
    else
        t.Ch(0);
}

int OldCompare(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::G, n);
    if (!Used(p.m_blockUsed.m_G, n) || Holds(r, {0x12, 0, 0, 1, 2, 0xF3, 0xF3}))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "FW", "G");
    t.Number(n);
    // Mode 0 is sent as '6'; the other modes keep their number.
    t.Ch((r[1] >> 4) == 0 ? '6' : '0' + (r[1] >> 4));
    OldCompareKind(t, r[6]);
    t.Ch('0');
    t.Ch(HexDigitChar(r[4]));
    OldCompareKind(t, r[7]);
    t.Ch('0');
    t.Ch(HexDigitChar(r[5]));
    if (IsOldConstant(r[2])) {
        t.Bcd(r[2]);
        t.Bcd(r[3]);
    } else {
        // The value field is four characters wide here, so the reference gets one blank instead of
        // the timer's two.
        t.OldReference(r[2], 1);
    }
    return Finish(f, CMD_FWG_OLD);
}

// Shape CMD_FWR in modes other than 3 ends at byte 23; the frame goes out that long.
constexpr int OLD_RTC_SENT = 24;
// The builder writes 52 characters after the command letters: 'H', two for the number, one for
// byte 1 and four rows of 12. The other ten belong to the head and the end of the frame.
constexpr int OLD_SCREEN_SENT = 62;
// The same count for OldPwm: 3 for "P01", 9 for the contacts, 1 for the nibble and 8 times 10 for
// the values make 93, and ten more for head and end.
constexpr int OLD_PWM_SENT = 103;

int OldRtc(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::R, n);
    if (!Used(p.m_blockUsed.m_R, n) || Holds(r, {0x10, 7, 7, 0, 0, 0, 0}))
        return DOWNLOAD_SKIPPED;
    const int m = r[1] >> 4;
    auto d = [](uint8_t b) { return b == 7 ? '0' : '0' + b; };
    CFrameText t = Begin(f, "FW", "R");
    t.Number(n);
    t.Ch(m == 0 ? '5' : '0' + m);
    // Mode 3 sends six bytes as twelve digits and fills a shape of its own. The other modes send
    // each weekday as one digit and so end two characters earlier.
    if (m == 3) {
        for (int k = 2; k <= 7; ++k)
            t.Bcd(r[k]);
        return Finish(f, CMD_FWR_SHORT);
    }
    t.Ch(d(r[2]));
    t.Ch(d(r[3]));
    for (int k = 4; k <= 7; ++k)
        t.Bcd(r[k]);
    // The checksum is placed for the length that is really sent and not for the length of CMD_FWR.
    // It must agree with nSent in this kind's table row, since the caller takes the length from
    // there.
    CCommProtocol::AddChecksum(f, OLD_RTC_SENT);
    return CMD_FWR;
}

// The 12 characters the old relay shows of one 16-byte screen row. Its fields are narrower: an
// inline field loses its type letter's room and marks its digits with '#', a row field drops byte 2,
// and word and on/off fields, which it lacks, go as blanks.
void OldScreenRow(const uint8_t* pRow, uint8_t* pOut) {
    constexpr int WORK = 17;
    // One byte more than the row, kept zero: a field found at the last start, 12, may reach up to
    // byte 16.
    uint8_t w[WORK] = {};
    std::copy_n(pRow, 16, w);
    // Clears with zeros and not blanks; blankZero turns them into blanks at the end. The count is
    // cut at the end of the work row.
    auto zero = [&](int nAt, int nCount) { std::fill(w + nAt, w + std::min(nAt + nCount, WORK), 0); };
    // Moves bytes nFrom..nTo one place to the left, overwriting the byte before nFrom; the byte at
    // nTo keeps its value as well.
    auto shiftLeft = [&](int nFrom, int nTo) {
        for (int k = nFrom; k <= nTo; ++k)
            w[k - 1] = w[k];
    };
    bool bInline = false;
    for (int i = 0; i <= 12; ++i) {
        if (w[i] != kScreenInlineField)
            continue;
        bInline = true;
        switch (w[i + 1]) {
            case 'A':
                // The narrowed field takes four cells: marker, letter, digit and '#'. From cell 8
                // it just fills 8..11; a later start would pass the twelfth cell, so the field is
                // cleared whole instead of being cut.
                if (i > 8) {
                    zero(i, 5);
                } else {
                    // The second character of the number replaces the first, since one digit is
                    // all the old field holds. The text behind then closes up by one cell.
                    w[i + 2] = w[i + 3];
                    w[i + 3] = '#';
                    w[i + 4] = 0;
                    shiftLeft(i + 5, 15);
                }
                break;
            case 'C':
                if (i > 6) {
                    zero(i, 5);
                } else {
                    w[i + 2] = w[i + 3];
                    w[i + 3] = '#';
                }
                break;
            case 'I':
            case 'M':
            case 'X':
            case 'Z':
                if (i > 8) {
                    zero(i, 4);
                } else {
                    // These fields shrink to marker, letter and one digit, and the text behind
                    // them moves one cell to the left.
                    w[i + 2] = w[i + 3];
                    w[i + 3] = 0;
                    shiftLeft(i + 4, 13);
                }
                break;
            case 'N':
                zero(i, 4);
                break;
            case 'O':
            case 'W':
                zero(i, 6);
                break;
            case 'T':
                // This field keeps five cells, marker, letter, digit and two '#', so 7 is the last
                // start that fits into twelve, and nothing behind it is moved.
                if (i > 7) {
                    zero(i, 5);
                } else {
                    w[i + 2] = w[i + 3];
                    w[i + 3] = '#';
                    w[i + 4] = '#';
                }
                break;
            default:
                break;
        }
    }
    auto blankZero = [](uint8_t b) { return b == 0 ? BLANK : b; };
    // A row with an inline field is finished from the work copy; the row-field check below looks
    // only at rows without one.
    if (bInline) {
        std::transform(w, w + 12, pOut, blankZero);
        return;
    }
    if (pRow[0] == kScreenSetValueRow || pRow[0] == kScreenLiveValueRow) {
        uint8_t c[12];
        c[0] = pRow[0];
        c[1] = pRow[1];
        // Bytes 3..12 follow directly on the first two, so the twelve cells cover thirteen bytes
        // of the row. On/off and word fields are then cleared at the front, and the rest of the
        // row stays.
        std::copy_n(pRow + 3, 10, c + 2);
        const bool bSetOnOff = pRow[0] == kScreenSetValueRow && pRow[1] == 'O';
        const bool bLiveWordOnOff = pRow[0] == kScreenLiveValueRow && (pRow[1] == 'O' || pRow[1] == 'W');
        if (bSetOnOff)
            std::fill(c, c + 6, 0);
        else if (bLiveWordOnOff)
            std::fill(c, c + 4, 0);
        std::transform(c, c + 12, pOut, blankZero);
        return;
    }
    std::transform(pRow, pRow + 12, pOut, blankZero);
    // A double-width prefix in the last cell has no room for its second half.
    if (pRow[11] == 0xFF || pRow[11] == 0xFE)
        pOut[11] = BLANK;
}

int OldScreen(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::H, n);
    const TextScreen& screen = p.m_textScreens[n];
    // Only the twelve cells the old relay shows are looked at, so text standing solely in the last
    // four columns does not cause a frame. Unlike Screen, this builder also requires the used
    // flag.
    const bool bRowsBlank =
        std::all_of(std::begin(screen.m_text), std::end(screen.m_text), [](const auto& row) {
            return std::all_of(row, row + 12, [](uint8_t b) { return b == BLANK || b == 0; });
        });
    if (!Used(p.m_blockUsed.m_H, n) || (r[1] == BLANK && bRowsBlank))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "FW", "H");
    t.Number(n);
    t.Nibble(r[1] >> 4);
    for (const auto& row : screen.m_text) {
        uint8_t out[12];
        OldScreenRow(row, out);
        for (uint8_t b : out)
            t.Ch(b);
    }
    CCommProtocol::AddChecksum(f, OLD_SCREEN_SENT);
    return CMD_FWH;
}

int OldPwm(std::span<uint8_t> f, const ProgramData& p, int n) {
    const uint8_t* r = p.m_blockTables.Record(BlockTable::P, n);
    if (!Used(p.m_blockUsed.m_P, n) || PwmIsDefault(r))
        return DOWNLOAD_SKIPPED;
    CFrameText t = Begin(f, "FW", "P01");
    for (int k = 50; k <= 54; k += 2) {
        // The letter 'L' alone decides that there is no contact; the number byte is not checked.
        if (r[k] == 'L') {
            t.Str("   ");
        } else {
            t.Ch(r[k]);
            t.Hex(r[k + 1]);
        }
    }
    t.Nibble(r[1] & 15);
    for (int k = 0; k < 8; ++k) {
        // Each value is five bare digits with no flag for constant or operand, and as in Pwm the
        // value at bytes 5..7 goes before the one at 2..4.
        const uint8_t* s = r + 6 * k;
        t.Nibble(s[5] & 15);
        t.Bcd(s[6]);
        t.Bcd(s[7]);
        t.Nibble(s[2] & 15);
        t.Bcd(s[3]);
        t.Bcd(s[4]);
    }
    CCommProtocol::AddChecksum(f, OLD_PWM_SENT);
    return CMD_FWP;
}

int OldLink(std::span<uint8_t> f, const ProgramData& p, int n) {
    return LinkFrame(f, p, n, true);
}

int OldGlyph(std::span<uint8_t> f, const ProgramData& p, int g) {
    // The bytes are those of the new set's frame and only the reported shape differs, so the sent
    // length becomes that of CMD_UW_OLD. The result can be dropped because Glyph does not skip.
    Glyph(f, p, g);
    return CMD_UW_OLD;
}

struct OldFrameKindRow {
    DownloadFrame kind;
    int nLast;  // numbers 1.. (glyphs 0..) up to this
    int (*pBuild)(std::span<uint8_t> frame, const ProgramData& program, int n);
    int nSent;  // the bytes sent when the frame ends before its shape does; 0: the shape's length
};

// A kind without a row here has no old frame, and the lookup returns an empty result for it. The
// analog input builder is shared with the new set.
constexpr OldFrameKindRow OLD_FRAME_KINDS[] = {
    {DownloadFrame::LineGroup, OLD_LINE_GROUP_COUNT, OldLineGroup, 0},
    {DownloadFrame::Timer, 15, OldTimer, 0},
    {DownloadFrame::Counter, 15, OldCounter, 0},
    {DownloadFrame::Compare, 15, OldCompare, 0},
    {DownloadFrame::Rtc, 15, OldRtc, OLD_RTC_SENT},
    {DownloadFrame::TextScreen, 15, OldScreen, OLD_SCREEN_SENT},
    {DownloadFrame::AnalogIn, 8, AnalogIn, 0},
    {DownloadFrame::Pwm, 1, OldPwm, OLD_PWM_SENT},
    {DownloadFrame::Link, 8, OldLink, 0},
    {DownloadFrame::Glyph, OLD_USER_GLYPHS - 1, OldGlyph, 0},
};

// Each kind's builder and the numbers it takes.
struct FrameKindRow {
    DownloadFrame kind;
    int nFirst;
    int nLast;
    int (*pBuild)(std::span<uint8_t> frame, const ProgramData& program, int n, double fFirmware);
};

using P = const ProgramData&;
using F = std::span<uint8_t>;

// Each row gives a kind its number range and wraps its builder in a common signature; only the
// text screen uses the firmware version. A kind is looked up at its first row, so a second row for
// it would never be reached.
constexpr FrameKindRow FRAME_KINDS[] = {
    {DownloadFrame::LineGroup, 1, LINE_GROUP_COUNT,
     [](F f, P p, int n, double) { return LineGroup(f, p, n); }},
    {DownloadFrame::Timer, 1, 31, [](F f, P p, int n, double) { return Timer(f, p, n); }},
    {DownloadFrame::Counter, 1, 31, [](F f, P p, int n, double) { return Counter(f, p, n); }},
    {DownloadFrame::Compare, 1, 31, [](F f, P p, int n, double) { return Compare(f, p, n); }},
    {DownloadFrame::Rtc, 1, 31, [](F f, P p, int n, double) { return Rtc(f, p, n); }},
    {DownloadFrame::TextScreen, 1, 31,
     [](F f, P p, int n, double fFirmware) { return Screen(f, p, n, fFirmware); }},
    {DownloadFrame::AnalogIn, 1, 8, [](F f, P p, int n, double) { return AnalogIn(f, p, n); }},
    {DownloadFrame::Pwm, 1, 2, [](F f, P p, int n, double) { return Pwm(f, p, n); }},
    {DownloadFrame::Link, 1, 8, [](F f, P p, int n, double) { return Link(f, p, n); }},
    {DownloadFrame::Move, 1, 15, [](F f, P p, int n, double) { return Move(f, p, n); }},
    {DownloadFrame::Shift, 1, 1, [](F f, P p, int n, double) { return Shift(f, p, n); }},
    {DownloadFrame::AddSub, 1, 31, [](F f, P p, int n, double) { return AddSubMulDiv(f, p, n, false); }},
    {DownloadFrame::MulDiv, 1, 31, [](F f, P p, int n, double) { return AddSubMulDiv(f, p, n, true); }},
    {DownloadFrame::Pid, 1, 15, [](F f, P p, int n, double) { return Pid(f, p, n); }},
    {DownloadFrame::Mux, 1, 15, [](F f, P p, int n, double) { return Mux(f, p, n); }},
    {DownloadFrame::Ramp, 1, 15, [](F f, P p, int n, double) { return Ramp(f, p, n); }},
    {DownloadFrame::DataReg, 1, 240, [](F f, P p, int n, double) { return DataReg(f, p, n); }},
    {DownloadFrame::DataRegValues, 0xD0, 0xE0,
     [](F f, P p, int n, double) { return DataRegValues(f, p, n); }},
    {DownloadFrame::AnalogOut, 1, 1, [](F f, P p, int, double) { return AnalogOut(f, p); }},
    {DownloadFrame::End, 1, 1,
     [](F f, P, int, double) {
         // The end frame has no parameters, just head and checksum, and is sent whatever the
         // program holds.
         Begin(f, "EW");
         return Finish(f, CMD_CL);
     }},
    {DownloadFrame::Glyph, 0, VIEW_USER_GLYPHS - 1, [](F f, P p, int n, double) { return Glyph(f, p, n); }},
};

}  // namespace

// Does not clear the buffer, so a caller that reuses one between frames must do that itself. The
// result is the command index, from which the caller gets the length through RequestLength.
int BuildDownloadFrame(std::span<uint8_t> frame, const ProgramData& program, DownloadFrame kind, int n,
                       double fFirmware) {
    if (frame.size() < size_t(DOWNLOAD_FRAME_BYTES))
        return DOWNLOAD_SKIPPED;
    for (const FrameKindRow& row : FRAME_KINDS) {
        if (row.kind != kind)
            continue;
        // The channel values go four registers a frame.
        const bool bInRange = n >= row.nFirst && n <= row.nLast &&
                              (kind != DownloadFrame::DataRegValues || (n - row.nFirst) % 4 == 0);
        // With steps of four from 0xD0, the channel values accept 0xD0, 0xD4 and so on up to 0xE0;
        // 0xD1 is skipped like a number out of range.
        return bInRange ? row.pBuild(frame, program, n, fFirmware) : DOWNLOAD_SKIPPED;
    }
    return DOWNLOAD_SKIPPED;
}

int AnalogInputChannels(double fFirmwareText) {
    // Exactly 1.6 still counts as a relay with four channels.
    return FirmwareAbove(fFirmwareText, 1.6) ? 8 : 4;
}

SentFrame BuildOldDownloadFrame(std::span<uint8_t> frame, const ProgramData& program, DownloadFrame kind,
                                int n) {
    if (frame.size() < size_t(DOWNLOAD_FRAME_BYTES))
        return {};
    for (const OldFrameKindRow& row : OLD_FRAME_KINDS) {
        // Glyphs count from 0 and the other kinds from 1; the table itself holds only the last
        // number.
        const int nFirst = kind == DownloadFrame::Glyph ? 0 : 1;
        if (row.kind != kind || n < nFirst || n > row.nLast)
            continue;
        // Every frame starts from a cleared buffer, so none carries a byte of the frame before it.
        std::fill_n(frame.begin(), DOWNLOAD_FRAME_BYTES, uint8_t(0));
        const int nShape = row.pBuild(frame, program, n);
        if (nShape == DOWNLOAD_SKIPPED)
            return {};
        // Only a row with its own sent length ends early, and a clock frame in mode 3 is the
        // exception, because it fills CMD_FWR_SHORT completely. The result pairs the shape with
        // the number of bytes to send, which may be less than the shape's length.
        const bool bShort = row.nSent != 0 && nShape != CMD_FWR_SHORT;
        return {nShape, bShort ? row.nSent : RequestLength(nShape)};
    }
    return {};
}
