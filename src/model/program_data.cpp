// Program model: a new program, File New's reset of one, its default block records and the switch
// between the two line-limit series. Every default of a program is written here, once.
#include "model/program_data.h"

#include <algorithm>
#include <cstring>

#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// Default parameter records: byte 0 is the block number byte 0x80 | n, then the listed bytes.
// Only the first nBytes bytes of a record are written; the rest keep what they held.
struct DefaultRecord {
    BlockTable table;
    int nLastBlock;
    int nBytes;
    uint8_t bytes[57];  // bytes 1.. of the record
};

constexpr uint8_t NO_IN_1 = 0x4C;  // 'L', 'o': the contact source "no input"
constexpr uint8_t NO_IN_2 = 0x6F;

constexpr DefaultRecord DEFAULT_RECORDS[] = {
    {BlockTable::T, 31, 10, {0x11, 0, 0, NO_IN_1, NO_IN_2, 0, 0, 0, 0}},
    {BlockTable::C, 31, 10, {0x10, 0, 0, NO_IN_1, NO_IN_2, NO_IN_1, NO_IN_2, 0, 0}},
    {BlockTable::G, 31, 10, {0x12, 0, 0, 0x01, 0x02, 0xF3, 0xF3, 0, 0}},
    {BlockTable::R, 31, 10, {0x10, 0x07, 0x07, 0, 0, 0, 0, 0, 0}},
    {BlockTable::H, 31, 10, {0x20, 0, 0, 0, 0, 0, 0, 0, 0}},
    {BlockTable::L, 31, 10, {0x11, 0x49, 0x01, 0x01, 0, 0, 0, 0, 0}},
    {BlockTable::A, 31, 10, {0x00, 0x10, 0, 0, 0, 0, 0, 0, 0}},
    {BlockTable::P, 2, 57, {0x11, 0,       0,       1,       0,       0,       0,       0,   0, 1, 0, 0,
                            0,    0,       0,       1,       0,       0,       0,       0,   0, 1, 0, 0,
                            0,    0,       0,       1,       0,       0,       0,       0,   0, 1, 0, 0,
                            0,    0,       0,       1,       0,       0,       0,       0,   0, 1, 0, 0,
                            0,    NO_IN_1, NO_IN_2, NO_IN_1, NO_IN_2, NO_IN_1, NO_IN_2, 0x01}},
    {BlockTable::AS, 31, 12, {}},
    {BlockTable::MD, 31, 14, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0}},
    {BlockTable::MX, 15, 18, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NO_IN_1, NO_IN_2, NO_IN_1, NO_IN_2}},
    {BlockTable::AR, 15, 29, {0x10, 0,    0, 0,    0, 0, 0, 0, 0x10,    0,       0,       0,       0, 0,
                              0,    0x10, 0, 0x01, 0, 0, 0, 0, NO_IN_1, NO_IN_2, NO_IN_1, NO_IN_2, 0, 0}},
    {BlockTable::PI, 15, 22, {0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0x01, 0, 0, 0x01, 0, 0, 0x01, 0, 0}},
    {BlockTable::SHIFT, 1, 6, {0x01, 'Q', 0x01, NO_IN_1, NO_IN_2}},
    {BlockTable::DR, 240, 10, {}},
    {BlockTable::AQ, 4, 10, {}},
    {BlockTable::MU, 15, 10, {0x10, 0, 0, 0x01, 0x80, 0x01, 0, 0, 0x01}},
};

constexpr int USAGE_LENGTHS[VIEW_USAGE_STRINGS] = {14, 6, 14, 15, 14, 18, 18, 18, 18, 18, 18, 11, 4};

}  // namespace

void BlankLadderLines(uint8_t* pLines, uint8_t* pLinks) {
    std::memset(pLines, ' ', PROG_LINES_BYTES);
    std::memset(pLinks, 0, PROG_LINES_BYTES);
    for (int nLine = 0; nLine < PROG_MAX_LINES; ++nLine)
        for (int k = 0; k < 3; ++k)
            pLines[LadderLinkIndex(nLine, k)] = LINK_NONE;
}

bool UsesHighAnalogInputs(int nModelCode) {
    return (nModelCode >= 8 && nModelCode <= 11) || (nModelCode >= 24 && nModelCode <= 27);
}

ProgramUsage::ProgramUsage() {
    for (int i = 0; i < VIEW_USAGE_STRINGS; ++i) {
        m_strUsage[i].assign(size_t(USAGE_LENGTHS[i]), ' ');
        m_strLive[i] = m_strUsage[i];
    }
}

ProgramData::ProgramData() {
    ResetRunState(m_runState);
    ResetProgramBlocks();
    InitBlockTables();
}

void ProgramData::ResetProgram() {
    // What File New keeps: the series the command chose and the LCD's extended language.
    const int bLimit200 = m_bLimit200;
    const int nLcdLanguageExt = m_nLcdLanguageExt;
    static_cast<ProgramHeader&>(*this) = ProgramHeader();
    static_cast<ProgramSettings&>(*this) = ProgramSettings();
    static_cast<ProgramUsage&>(*this) = ProgramUsage();
    m_bLimit200 = bLimit200;
    m_nLcdLanguageExt = nLcdLanguageExt;

    FollowSeries(m_bLimit200 != 0);
    m_nRows = LineLimitOf(m_bLimit200 != 0);
    m_nCells = 4 * m_nRows;
    ResetRunState(m_runState);
    m_pElemNote = std::make_unique<CElemNote>();
    ResetProgramBlocks();
    InitBlockTables();
}

// The program's own bytes: header, lines, links, rows, comments, screens, title and settings bytes.
void ProgramData::ResetProgramBlocks() {
    std::memset(m_userGlyphs, 0, sizeof m_userGlyphs);
    const std::string strHeader = LoadResString(res::IDS_PROGRAM_HEADER).ToStdString();
    std::memset(m_szHeader, ' ', sizeof m_szHeader);
    std::memcpy(m_szHeader, strHeader.data(), std::min(strHeader.size(), sizeof m_szHeader));
    BlankLadderLines(m_lines, m_links);
    std::memset(m_rowFlags, 0, sizeof m_rowFlags);
    std::memset(m_legacyNames, 0, sizeof m_legacyNames);
    std::memset(m_legacyZNames, 0, sizeof m_legacyZNames);
    std::memset(m_rowComments, 0, sizeof m_rowComments);
    std::memset(&m_titleBlock, 0, sizeof m_titleBlock);
    std::memset(m_textScreens, 0, sizeof m_textScreens);
    for (int n = 1; n < TEXT_SCREEN_COUNT; ++n)
        std::memset(m_textScreens[n].m_text, ' ', sizeof m_textScreens[n].m_text);
    std::memset(m_sysSetBytes, 0, sizeof m_sysSetBytes);
}

bool WriteDefaultBlockRecord(BlockParamTables& tables, BlockTable table, int n, uint8_t byModelCode) {
    const auto* def = std::ranges::find(DEFAULT_RECORDS, table, &DefaultRecord::table);
    uint8_t* pRecord = tables.Record(table, n);
    if (def == std::end(DEFAULT_RECORDS) || n > def->nLastBlock || !pRecord)
        return false;
    pRecord[0] = uint8_t(0x80 | n);
    std::memcpy(pRecord + 1, def->bytes, size_t(def->nBytes - 1));
    if (table == BlockTable::G && UsesHighAnalogInputs(byModelCode)) {
        pRecord[4] = 0x05;
        pRecord[5] = 0x06;
    }
    // A new program's counter table is all zeros before its records are written, the extra bytes too.
    if (uint8_t* pExtra = table == BlockTable::C ? tables.CounterExtra(n) : nullptr)
        *pExtra = 0;
    return true;
}

void WriteDefaultBlockRecords(BlockParamTables& tables, uint8_t byModelCode) {
    std::memset(tables.Area(BlockTable::C), 0, BlockTableOf(BlockTable::C).nAreaBytes);
    for (const DefaultRecord& def : DEFAULT_RECORDS)
        for (int n = 1; n <= def.nLastBlock; ++n)
            WriteDefaultBlockRecord(tables, def.table, n, byModelCode);
}

void ProgramData::InitBlockTables() {
    WriteDefaultBlockRecords(m_blockTables, m_byModelCode);
}

bool ProgramData::SwitchLineLimit() {
    // The display rows hold every program line and the comment rows, and never more than 800.
    const int nBefore = g_nLineLimit;
    const bool bChanged = FollowSeries(m_bLimit200 == 1);
    if (bChanged && g_nLineLimit < nBefore)
        m_nRows = std::max(m_nRows - (nBefore - g_nLineLimit), LINE_LIMIT_SMALL);
    else if (bChanged)
        m_nRows = std::min(m_nRows + (g_nLineLimit - nBefore), PROG_MAX_ROWS);
    m_nCells = 4 * g_nLineLimit;
    return bChanged;
}

bool ProgramData::IsLineEmpty(int nRow) const {
    if (nRow < 0 || nRow >= PROG_MAX_ROWS)
        return false;
    const int nLine = LadderLineOfRow(LadderRowFlags(m_rowFlags), nRow);
    return nLine >= 0 && LineHoldsNothing(m_program, nLine);
}
