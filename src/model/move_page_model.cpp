// Element parameter dialog, window-free: the MU record as its page shows and writes it.
#include "model/move_page_model.h"

#include <cstdio>

#include "model/shared_codes.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// Turns a move record into its page's view and writes the page's choices back field by field.
// Showing reads the digit pairs as a decimal number and prints it in hex; storing takes a number
// already parsed and splits it into decimal digits. The record is the only state, and a setter
// leaves it alone when the span is short or an item or value is out of range. The high nibble of
// byte 2 decides how bytes 3 and 4 are read, so the kind of source has to be chosen before its
// value.
constexpr int MODES = 5;
constexpr uint8_t REGISTER_TAG = 0x80;
constexpr int CONSTANT_MAX = 0xFFFF;
constexpr int COUNT_MAX = 0x7F;
// The counts the hint names for a register source: modes 1 and 3, and mode 4.
constexpr int HINT_COUNT_SHORT = 25;
constexpr int HINT_COUNT_LONG = 400;
// The second value a constant source reads in mode 4, and in the other modes.
constexpr const char* HINT_CONSTANT_LONG = "16";
constexpr const char* HINT_CONSTANT_SHORT = "1";

bool Fits(std::span<const uint8_t> record) {
    return record.size() >= size_t(MOVE_RECORD_BYTES);
}

std::string Hex(const char* pszFormat, unsigned nValue) {
    char sz[16];
    std::snprintf(sz, sizeof sz, pszFormat, nValue);
    return sz;
}

// Packs tens and ones into one byte, so 35 becomes 0x35. Hundreds are dropped; callers split the
// value first.
uint8_t Bcd2(int nValue) {
    return uint8_t((nValue / 10 % 10) << 4 | (nValue % 10));
}

int Mode(std::span<const uint8_t> record) {
    return record[MOVE_MODE] >> 4;
}

// Any nonzero tag counts as a register, not just 0x80. A constant's ten-thousands digit sits in
// the low nibble and doesn't count here.
bool IsRegisterSource(std::span<const uint8_t> record) {
    return (record[MOVE_SOURCE] >> 4) != 0;
}

// The previous value a refused text goes back to reads the ten-thousands digit as a nibble.
int StoredConstant(std::span<const uint8_t> record) {
    return (record[MOVE_SOURCE] & 0x0F) * 10000 + BcdToInt(record[MOVE_SOURCE + 1]) * 100 +
           BcdToInt(record[MOVE_SOURCE + 2]);
}

int StoredCount(std::span<const uint8_t> record) {
    return (record[MOVE_COUNT] & 0x0F) * 100 + BcdToInt(record[MOVE_COUNT + 1]);
}

// Items count from 0, registers from 1. Number 0xF0 is item 239 in the destination list but -1 in
// the source list, which ends at 0xEF.
int ListItem(uint8_t byRegister, int nRegisters) {
    return byRegister >= 1 && byRegister <= nRegisters ? byRegister - 1 : -1;
}

unsigned ModeTextId(int nMode) {
    constexpr unsigned IDS[MODES] = {res::IDS_MOVE_MODE_1, res::IDS_MOVE_MODE_2, res::IDS_MOVE_MODE_3,
                                     res::IDS_MOVE_MODE_4, res::IDS_MOVE_MODE_5};
    return nMode >= 1 && nMode <= MODES ? IDS[nMode - 1] : 0;
}

wxString MoveHint(std::span<const uint8_t> record) {
    const int nMode = Mode(record);
    if (IsRegisterSource(record)) {
        // The hint names the register after the source: DR01 gives DR02.
        const wxString strBase = wxString::Format(LoadResString(res::IDS_MOVE_HINT),
                                                  wxString(Hex("DR%.2X", record[MOVE_SOURCE + 1] + 1u)));
        if (nMode == 1 || nMode == 3)
            return strBase + wxString::Format(LoadResString(res::IDS_MOVE_HINT_COUNT), HINT_COUNT_SHORT);
        if (nMode == 4)
            return strBase + wxString::Format(LoadResString(res::IDS_MOVE_HINT_COUNT), HINT_COUNT_LONG);
        return {};
    }
    if (nMode != 1 && nMode != 3 && nMode != 4)
        return {};
    return wxString::Format(LoadResString(res::IDS_MOVE_HINT),
                            wxString(nMode == 4 ? HINT_CONSTANT_LONG : HINT_CONSTANT_SHORT));
}

}  // namespace

MovePageView ShowMoveRecord(std::span<const uint8_t> record, const MoveRun* pLive) {
    MovePageView view;
    if (!Fits(record))
        return view;
    const int nMode = Mode(record);
    view.nModeItem = nMode >= 1 && nMode <= MODES ? nMode - 1 : -1;
    view.nModeTextId = ModeTextId(nMode);
    view.bRegisterSource = IsRegisterSource(record);
    if (view.bRegisterSource)
        view.nSourceRegisterItem = ListItem(record[MOVE_SOURCE + 1], MOVE_SOURCE_REGISTERS);
    else
        view.strSource = Hex(
            "%.4X", unsigned(BcdToInt(record[MOVE_SOURCE]) * 10000 + BcdToInt(record[MOVE_SOURCE + 1]) * 100 +
                             BcdToInt(record[MOVE_SOURCE + 2])));
    view.strHint = MoveHint(record);
    view.strCount =
        Hex("%.2X", unsigned(BcdToInt(record[MOVE_COUNT]) * 100 + BcdToInt(record[MOVE_COUNT + 1])));
    view.nDestItem = ListItem(record[MOVE_DEST + 1], MOVE_DEST_REGISTERS);
    // Live values go in last, so even a register source gets a source text here, while the list
    // items still come from the record.
    if (pLive) {
        view.bLocked = true;
        view.strSource = Hex("%.4X", unsigned(pLive->m_nSource));
        view.strCount = Hex("%.4X", unsigned(pLive->m_nCount));
    }
    return view;
}

void SetMoveMode(std::span<uint8_t> record, int nItem) {
    if (Fits(record) && nItem >= 0 && nItem < MODES)
        record[MOVE_MODE] = uint8_t((nItem + 1) << 4 | (record[MOVE_MODE] & 0x0F));
}

void ChooseMoveSource(std::span<uint8_t> record, bool bRegister) {
    if (!Fits(record))
        return;
    // All three bytes are reset together, because byte 3 is a register number under one tag and
    // two decimal digits under the other; old digits would otherwise be read as a number.
    record[MOVE_SOURCE] = bRegister ? REGISTER_TAG : 0;
    record[MOVE_SOURCE + 1] = bRegister ? 1 : 0;
    record[MOVE_SOURCE + 2] = bRegister ? 0 : 1;
}

// Writes the number without looking at the tag, so the source must already be a register; in a
// constant this byte holds the thousands and hundreds.
void SetMoveSourceRegister(std::span<uint8_t> record, int nItem) {
    if (Fits(record) && nItem >= 0 && nItem < MOVE_SOURCE_REGISTERS)
        record[MOVE_SOURCE + 1] = uint8_t(nItem + 1);
}

void SetMoveDest(std::span<uint8_t> record, int nItem) {
    if (Fits(record) && nItem >= 0 && nItem < MOVE_DEST_REGISTERS)
        record[MOVE_DEST + 1] = uint8_t(nItem + 1);
}

bool StoreMoveConstant(std::span<uint8_t> record, long nValue) {
    if (!Fits(record) || nValue < 0 || nValue > CONSTANT_MAX)
        return false;
    // True without storing: the text isn't refused, and the register's number stays in place.
    if (IsRegisterSource(record))
        return true;
    const int v = int(nValue);
    // 65535 splits into 6, 5535 / 100 = 55 and 35. The limit keeps the first byte at 6 or less, so
    // its high nibble stays zero and the source remains a constant.
    record[MOVE_SOURCE] = uint8_t(v / 10000);
    record[MOVE_SOURCE + 1] = Bcd2(v % 10000 / 100);
    record[MOVE_SOURCE + 2] = Bcd2(v % 100);
    return true;
}

std::string MoveConstantText(std::span<const uint8_t> record) {
    return Fits(record) ? Hex("%.4X", unsigned(StoredConstant(record))) : std::string();
}

bool StoreMoveCount(std::span<uint8_t> record, long nValue) {
    if (!Fits(record) || nValue < 0 || nValue > COUNT_MAX)
        return false;
    // 0x7F is 127: byte 8 gets 1, byte 9 gets 0x27.
    record[MOVE_COUNT] = uint8_t(nValue / 100);
    record[MOVE_COUNT + 1] = Bcd2(int(nValue % 100));
    return true;
}

std::string MoveCountText(std::span<const uint8_t> record) {
    return Fits(record) ? Hex("%.2X", unsigned(StoredCount(record))) : std::string();
}
