// Device link: what the write command checks before a program goes to a relay of older firmware:
// the features that firmware lacks and the program's length.
#include <cstdlib>

#include "core/rh5ladder_view.h"
#include "link/firmware_version.h"
#include "model/shared_codes.h"

namespace {

constexpr int FEATURE_RTC_MODE_4 = 4;
constexpr int FEATURE_Z = 2;
constexpr int FEATURE_NEW_SOURCES = 1;
constexpr int OLD_LINES = 200;
constexpr int SCANNED_TABLE_BYTES = 200;

}  // namespace

int CRH5LADDERView::CheckFirmwareFeatures() {
    const double fText = std::atof(m_strFirmware.c_str());
    if (!FirmwareBelow(fText, 1.8))
        return 0;
    const bool bBelow17 = FirmwareBelow(fText, 1.7);
    int nBits = 0;
    // Every R or r byte is read as an R element with its number after it, wherever it stands: the
    // relay's check does the same.
    for (int i = 0; i < PROG_LINES_BYTES; ++i) {
        const uint8_t b = m_lines[i];
        if ((b == 'Z' || b == 'z') && bBelow17)
            nBits |= FEATURE_Z;
        if ((b != 'R' && b != 'r') || i + 2 >= PROG_LINES_BYTES)
            continue;
        const int nHigh = HexDigitValue(char(m_lines[i + 1])), nLow = HexDigitValue(char(m_lines[i + 2]));
        if (nHigh < 0 || nLow < 0)
            continue;
        const uint8_t* pRecord = m_blockTables.Record(BlockTable::R, nHigh * 16 + nLow);
        if (pRecord && (pRecord[1] >> 4) == 4)
            nBits |= FEATURE_RTC_MODE_4;
    }
    if (!bBelow17)
        return nBits;
    const uint8_t* tables[] = {m_blockTables.Area(BlockTable::T), m_blockTables.Area(BlockTable::C),
                               m_blockTables.Area(BlockTable::P)};
    for (int i = 0; i < SCANNED_TABLE_BYTES; ++i) {
        bool bZ = false, bNewSource = false;
        for (const uint8_t* pTable : tables) {
            bZ = bZ || pTable[i] == 'Z';
            bNewSource = bNewSource || (pTable[i] >> 4) == 0xD;
        }
        if (bZ)
            nBits |= FEATURE_Z;
        else if (bNewSource)
            nBits |= FEATURE_NEW_SOURCES;
    }
    return nBits;
}

int CRH5LADDERView::CheckProgramLength() {
    for (int nRow = RowsInUse() - 1; nRow >= OLD_LINES; --nRow)
        if (!IsLineEmpty(nRow))
            return 0;
    return 1;
}
