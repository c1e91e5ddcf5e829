// Program model: the program file in its current layout, written and read through the archive.
// Every count and length read from a file is bounded before it is used, so a damaged file can only
// fail to load, never write outside the store.
#include "model/program_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "model/elem_note.h"
#include "model/program_data.h"
#include "model/shared_codes.h"
#include "platform/archive.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

constexpr int PROG_FILE_BLOCK_GROUPS = 31;  // T, C, C extra, G, R, H, L and A of one block number
constexpr int PROG_FILE_P_BYTES = 56;       // bytes 0..55 of a P record; the rest is not stored
constexpr int PROG_FILE_SCREEN_BYTES = 64;  // the 4 x 16 characters of a text screen
constexpr int PROG_FILE_SIM_VALUES = RUN_CHANNEL_SETTINGS;
constexpr int PROG_FILE_RULE_MIN_BYTES = 8 * 4 + 3;  // eight ints and three empty strings
constexpr int PROG_FILE_FIX_LAST_SCREEN = 15;        // text screens that may carry the old 'T' field
constexpr int PROG_FILE_FIX_FIRST_G = 16;            // comparators that may carry the old input marks

// Versions that first carried each optional item of the fixed and variable parts.
constexpr int PROG_FILE_V_P2 = 24;
constexpr int PROG_FILE_V_SHIFT = 25;
constexpr int PROG_FILE_V_SIM_VALUES = 26;
constexpr int PROG_FILE_V_MU = 27;
constexpr int PROG_FILE_V_SCREENS_WHOLE = 27;  // the first version written without the stray screen byte

void ThrowBadFormat(const char* pszWhat) {
    throw CArchiveException(CArchiveException::Cause::BadFormat, pszWhat);
}

void WriteRecord(CArchive& ar, const BlockParamTables& tables, BlockTable table, int n, size_t nBytes = 0) {
    ar.WriteBytes(tables.Record(table, n), nBytes ? nBytes : BlockTableOf(table).nRecordBytes);
}

void ReadRecord(CArchive& ar, BlockParamTables& tables, BlockTable table, int n, size_t nBytes = 0) {
    ar.ReadBytes(tables.Record(table, n), nBytes ? nBytes : BlockTableOf(table).nRecordBytes);
}

// The records of one table, in block-number order.
void WriteTable(CArchive& ar, const BlockParamTables& tables, BlockTable table) {
    for (int n = 1; n <= BlockTableOf(table).nRecords; ++n)
        WriteRecord(ar, tables, table, n);
}

void ReadTable(CArchive& ar, BlockParamTables& tables, BlockTable table) {
    for (int n = 1; n <= BlockTableOf(table).nRecords; ++n)
        ReadRecord(ar, tables, table, n);
}

// The seven tables that share one 71-byte group per block number.
constexpr BlockTable PROG_FILE_GROUP_AFTER_C[] = {BlockTable::G, BlockTable::R, BlockTable::H, BlockTable::L,
                                                  BlockTable::A};

void WriteBlockGroups(CArchive& ar, BlockParamTables& tables) {
    for (int n = 1; n <= PROG_FILE_BLOCK_GROUPS; ++n) {
        WriteRecord(ar, tables, BlockTable::T, n);
        WriteRecord(ar, tables, BlockTable::C, n);
        ar.WriteByte(*tables.CounterExtra(n));
        for (BlockTable table : PROG_FILE_GROUP_AFTER_C)
            WriteRecord(ar, tables, table, n);
    }
}

void ReadBlockGroups(CArchive& ar, BlockParamTables& tables) {
    for (int n = 1; n <= PROG_FILE_BLOCK_GROUPS; ++n) {
        ReadRecord(ar, tables, BlockTable::T, n);
        ReadRecord(ar, tables, BlockTable::C, n);
        *tables.CounterExtra(n) = ar.ReadByte();
        for (BlockTable table : PROG_FILE_GROUP_AFTER_C)
            ReadRecord(ar, tables, table, n);
    }
}

// Comparators of older files marked "input not set" with 0xFF before a 0xA3 reference; they get the
// model's default inputs back.
void RepairComparatorInputs(BlockParamTables& tables, int nModelCode) {
    const bool bHigh = UsesHighAnalogInputs(nModelCode);
    for (int n = PROG_FILE_FIX_FIRST_G; n <= BlockTableOf(BlockTable::G).nRecords; ++n) {
        uint8_t* pG = tables.Record(BlockTable::G, n);
        if (pG[6] == 0xA3 && pG[4] == 0xFF)
            pG[4] = bHigh ? 5 : 1;
        if (pG[7] == 0xA3 && pG[5] == 0xFF)
            pG[5] = bHigh ? 6 : 2;
    }
}

// Editors before this one left a stray character behind a timer field that opens a row: the row's
// sixth cell. Files this editor wrote have none, and a byte that opens or names the next field is
// that field's own (a converted old row holds its analog field right behind the timer), so those
// are left as they are.
void RepairTextScreens(TextScreen* pScreens, int nVersion) {
    if (nVersion >= PROG_FILE_V_SCREENS_WHOLE)
        return;
    for (int n = 1; n <= PROG_FILE_FIX_LAST_SCREEN; ++n)
        for (uint8_t* pRow : pScreens[n].m_text)
            if (pRow[0] == kScreenInlineField && pRow[1] == 'T' && !IsScreenFieldMarker(pRow[4]) &&
                !IsScreenFieldMarker(pRow[5]))
                pRow[5] = ' ';
}

void WriteInt(CArchive& ar, int n) {
    ar.WriteInt32(n);
}
int ReadInt(CArchive& ar) {
    return ar.ReadInt32();
}

// Counts the comment rows and clears the flags of those beyond nMax, so that the program lines and
// the comment rows together never pass the display's row capacity.
int KeepCommentRows(uint8_t* pRowFlags, int nMax) {
    int nCount = 0;
    for (int r = 0; r < PROG_MAX_ROWS; ++r) {
        if (pRowFlags[r] != 1)
            continue;
        if (nCount < nMax)
            ++nCount;
        else
            pRowFlags[r] = 0;
    }
    return nCount;
}

// The four lines of a comment row as short texts, gathered first and written at once: the 3,200
// lines of a file would otherwise be most of the archive's writes.
constexpr size_t PROG_FILE_COMMENT_ROW_BYTES = PROG_COMMENT_LINES * (1 + PROG_COMMENT_BYTES);
static_assert(PROG_COMMENT_BYTES <= 255, "a comment line's length fits its length byte");

void WriteCommentRow(CArchive& ar, const uint8_t (&row)[PROG_COMMENT_LINES][PROG_COMMENT_BYTES]) {
    std::array<uint8_t, PROG_FILE_COMMENT_ROW_BYTES> bytes;
    size_t nAt = 0;
    for (const uint8_t* pLine : row) {
        const size_t nLen = strnlen(reinterpret_cast<const char*>(pLine), PROG_COMMENT_BYTES);
        bytes[nAt++] = uint8_t(nLen);
        std::memcpy(bytes.data() + nAt, pLine, nLen);
        nAt += nLen;
    }
    ar.WriteBytes(bytes.data(), nAt);
}

int ParseHex4(const uint8_t* pChars) {
    int nValue = 0;
    for (int i = 0; i < 4; ++i) {
        const int nDigit = HexDigitValue(char(pChars[i] & 0x7F));
        if (nDigit < 0)
            return -1;
        nValue = nValue * 16 + nDigit;
    }
    return nValue;
}

int ParseDecimal(const uint8_t* pChars, int nCount) {
    int nValue = 0;
    for (int i = 0; i < nCount && pChars[i] >= '0' && pChars[i] <= '9'; ++i)
        nValue = nValue * 10 + (pChars[i] - '0');
    return nValue;
}

}  // namespace

void PackSystemSettings(const int* pSysSet, uint8_t* pBytes) {
    for (size_t i = 0; i < PROG_FILE_SYSSET_ORDER.size(); ++i)
        pBytes[i] = uint8_t(pSysSet[PROG_FILE_SYSSET_ORDER[i]]);
}

void UnpackSystemSettings(const uint8_t* pBytes, int* pSysSet) {
    for (size_t i = 0; i < PROG_FILE_SYSSET_ORDER.size(); ++i)
        pSysSet[PROG_FILE_SYSSET_ORDER[i]] = pBytes[i];
}

// The pairs go through one buffer rather than through 9,600 calls of the archive each way.
void ReadInterleavedLines(CArchive& ar, uint8_t* pLines, uint8_t* pLinks, size_t nBytes) {
    std::array<uint8_t, 2 * PROG_LINES_BYTES> pairs;
    nBytes = std::min<size_t>(nBytes, PROG_LINES_BYTES);
    ar.ReadBytes(pairs.data(), 2 * nBytes);
    for (size_t i = 0; i < nBytes; ++i) {
        pLines[i] = pairs[2 * i];
        pLinks[i] = pairs[2 * i + 1];
    }
}

void WriteInterleavedLines(CArchive& ar, const uint8_t* pLines, const uint8_t* pLinks, size_t nBytes) {
    std::array<uint8_t, 2 * PROG_LINES_BYTES> pairs;
    nBytes = std::min<size_t>(nBytes, PROG_LINES_BYTES);
    for (size_t i = 0; i < nBytes; ++i) {
        pairs[2 * i] = pLines[i];
        pairs[2 * i + 1] = pLinks[i];
    }
    ar.WriteBytes(pairs.data(), 2 * nBytes);
}

void ReadShortTextInto(CArchive& ar, uint8_t* pSlot, size_t nSlotBytes) {
    const size_t nLen = ar.ReadByte();
    const size_t nKeep = std::min(nLen, nSlotBytes - 1);
    std::memset(pSlot, 0, nSlotBytes);
    ar.ReadBytes(pSlot, nKeep);
    ar.Skip(nLen - nKeep);
}

void WriteShortTextFrom(CArchive& ar, const uint8_t* pSlot, size_t nSlotBytes) {
    const size_t nLen = std::min<size_t>(strnlen(reinterpret_cast<const char*>(pSlot), nSlotBytes), 255);
    ar.WriteByte(uint8_t(nLen));
    ar.WriteBytes(pSlot, nLen);
}

void ReadSimEventRules(CArchive& ar, std::vector<SimEventRule>& rules) {
    const int32_t nCount = ar.ReadInt32();
    if (nCount < 0 || size_t(nCount) > ar.GetRemaining() / PROG_FILE_RULE_MIN_BYTES)
        ThrowBadFormat("more simulation rules than the file holds");
    std::vector<SimEventRule> read(static_cast<size_t>(nCount));
    for (SimEventRule& rule : read) {
        rule.cond2Enabled = ar.ReadInt32();
        rule.targetInput = ar.ReadInt32();
        rule.targetValue = ar.ReadInt32();
        rule.cond1Output = ar.ReadInt32();
        rule.cond2Output = ar.ReadInt32();
        rule.cond1State = ar.ReadInt32();
        rule.cond2State = ar.ReadInt32();
        rule.delayMs = ar.ReadInt32();
        rule.targetNoText = ar.ReadString();
        rule.cond1NoText = ar.ReadString();
        rule.cond2NoText = ar.ReadString();
    }
    rules = std::move(read);
}

void WriteSimEventRules(CArchive& ar, const std::vector<SimEventRule>& rules) {
    ar.WriteInt32(int32_t(rules.size()));
    for (const SimEventRule& rule : rules) {
        for (int32_t n : {rule.cond2Enabled, rule.targetInput, rule.targetValue, rule.cond1Output,
                          rule.cond2Output, rule.cond1State, rule.cond2State, rule.delayMs})
            ar.WriteInt32(n);
        ar.WriteString(rule.targetNoText);
        ar.WriteString(rule.cond1NoText);
        ar.WriteString(rule.cond2NoText);
    }
}

int ProgramFileVersion(const char* pszHeader) {
    const char c12 = pszHeader[12], c13 = pszHeader[13];
    if (c12 < '0' || c12 > '9' || c13 < '0' || c13 > '9')
        return -1;
    return 10 * (c12 - '0') + (c13 - '0');
}

bool ReadProgramFile(CArchive& ar, ProgramData& program, ProgramIdentity& identity) {
    char szHeader[PROG_FILE_HEADER_CHARS];
    ar.ReadBytes(szHeader, sizeof szHeader);
    const int nVersion = ProgramFileVersion(szHeader);
    if (nVersion < 0)
        ThrowBadFormat("not a program file");
    std::memcpy(program.m_szHeader, szHeader, sizeof szHeader);
    const bool bSwitched = nVersion > PROG_FILE_LAST_OLD_VERSION
                               ? ReadProgramV2(ar, program, identity, nVersion)
                               : ReadProgramV1(ar, program, identity);
    // The next save writes the current header.
    const std::string strHeader = LoadResString(res::IDS_PROGRAM_HEADER).ToStdString();
    std::memcpy(program.m_szHeader, strHeader.data(), std::min(strHeader.size(), sizeof program.m_szHeader));
    program.UpdateOperandUsage();
    return bSwitched;
}

void WriteProgramFile(CArchive& ar, ProgramData& v, const ProgramIdentity& identity) {
    PackSystemSettings(v.m_sysSet, v.m_sysSetBytes);
    ar.WriteBytes(v.m_szHeader, sizeof v.m_szHeader);

    v.m_byModelCode = uint8_t(identity.m_nModelCode);
    v.m_byFileModelCode = uint8_t(v.m_byModelCode + 0x80);
    ar.WriteByte(v.m_byFileModelCode);
    if (v.m_nProgramPassword > 0)
        v.m_bHasPassword = 1;
    if (v.m_nProgramPassword == 0)
        v.m_bHasPassword = 0;
    ar.WriteByte(v.m_bHasPassword);
    char szPassword[16];
    std::snprintf(szPassword, sizeof szPassword, "%04X", unsigned(v.m_nProgramPassword));
    for (int i = 0; i < 4; ++i)
        ar.WriteByte(uint8_t(szPassword[i] | 0x80));
    ar.WriteByte(v.m_byHeaderSpare);
    char szNum[16];
    std::snprintf(szNum, sizeof szNum, "%03d", v.m_nHeaderNum);
    ar.WriteBytes(szNum, 3);
    ar.WriteBytes(v.m_sysSetBytes, sizeof v.m_sysSetBytes);

    WriteInterleavedLines(ar, v.m_lines, v.m_links, PROG_MAX_LINES * PROG_LINE_BYTES);
    ar.WriteBytes(v.m_rowFlags, sizeof v.m_rowFlags);

    BlockParamTables& tables = v.m_blockTables;
    WriteBlockGroups(ar, tables);
    for (BlockTable table : {BlockTable::AS, BlockTable::MD, BlockTable::MX, BlockTable::AR, BlockTable::PI})
        WriteTable(ar, tables, table);
    WriteRecord(ar, tables, BlockTable::P, 1, PROG_FILE_P_BYTES);
    WriteRecord(ar, tables, BlockTable::P, 2, PROG_FILE_P_BYTES);
    WriteTable(ar, tables, BlockTable::DR);
    WriteTable(ar, tables, BlockTable::AQ);
    WriteTable(ar, tables, BlockTable::SHIFT);
    for (int n = 1; n < TEXT_SCREEN_COUNT; ++n)
        ar.WriteBytes(v.m_textScreens[n].m_text, PROG_FILE_SCREEN_BYTES);

    v.m_pElemNote->Write(ar);
    for (const auto& row : v.m_rowComments)
        WriteCommentRow(ar, row);
    for (int nSlot = 0; nSlot < int(TitleBlock::SLOT_BYTES.size()); ++nSlot)
        WriteShortTextFrom(ar, v.m_titleBlock.Slot(nSlot), size_t(TitleBlock::SLOT_BYTES[size_t(nSlot)]));
    ar.WriteBytes(v.m_userGlyphs, sizeof v.m_userGlyphs);
    WriteSimEventRules(ar, v.m_simEvents);
    for (int i = 0; i < PROG_FILE_SIM_VALUES; ++i)
        WriteInt(ar, ChannelSetting(v.m_runState, i).m_nValue);
    WriteTable(ar, tables, BlockTable::MU);

    WriteInt(ar, v.m_nLcdLanguage);
    WriteInt(ar, v.m_nLcdLanguageExt);
    WriteInt(ar, identity.m_nStationNo);
    for (int i : {5, 0, 1})
        WriteInt(ar, v.m_nDeviceSet[i]);
    WriteInt(ar, v.m_bLimit200);
}

bool ReadProgramV2(CArchive& ar, ProgramData& v, ProgramIdentity& identity, int nVersion) {
    // The identity is read into a copy and handed over once the whole file was read.
    ProgramIdentity read = identity;
    // Header fields.
    v.m_byFileModelCode = ar.ReadByte();
    v.m_byModelCode = v.m_byFileModelCode & 0x7F;
    read.m_nModelCode = v.m_byModelCode;
    v.m_bHasPassword = ar.ReadByte();
    uint8_t password[4];
    ar.ReadBytes(password, 4);
    const int nPassword = ParseHex4(password);
    if (v.m_bHasPassword && nPassword >= 0)
        v.m_nProgramPassword = nPassword;
    v.m_byHeaderSpare = ar.ReadByte();
    uint8_t headerNum[3];
    ar.ReadBytes(headerNum, 3);
    v.m_nHeaderNum = ParseDecimal(headerNum, 3);
    ar.ReadBytes(v.m_sysSetBytes, sizeof v.m_sysSetBytes);
    UnpackSystemSettings(v.m_sysSetBytes, v.m_sysSet);

    // Lines, links and display rows.
    ReadInterleavedLines(ar, v.m_lines, v.m_links, PROG_MAX_LINES * PROG_LINE_BYTES);
    ar.ReadBytes(v.m_rowFlags, sizeof v.m_rowFlags);

    // Block tables.
    BlockParamTables& tables = v.m_blockTables;
    ReadBlockGroups(ar, tables);
    RepairComparatorInputs(tables, read.m_nModelCode);
    for (BlockTable table : {BlockTable::AS, BlockTable::MD, BlockTable::MX, BlockTable::AR, BlockTable::PI})
        ReadTable(ar, tables, table);
    ReadRecord(ar, tables, BlockTable::P, 1, PROG_FILE_P_BYTES);
    if (nVersion >= PROG_FILE_V_P2)
        ReadRecord(ar, tables, BlockTable::P, 2, PROG_FILE_P_BYTES);
    ReadTable(ar, tables, BlockTable::DR);
    ReadTable(ar, tables, BlockTable::AQ);
    if (nVersion >= PROG_FILE_V_SHIFT)
        ReadTable(ar, tables, BlockTable::SHIFT);
    for (int n = 1; n < TEXT_SCREEN_COUNT; ++n)
        ar.ReadBytes(v.m_textScreens[n].m_text, PROG_FILE_SCREEN_BYTES);
    RepairTextScreens(v.m_textScreens, nVersion);

    // Variable part. The comments read replace those the program held, as every other item does.
    auto pNotes = std::make_unique<CElemNote>();
    pNotes->Read(ar);
    v.m_pElemNote = std::move(pNotes);
    for (auto& row : v.m_rowComments)
        for (uint8_t* pLine : row)
            ReadShortTextInto(ar, pLine, PROG_COMMENT_BYTES);
    for (int nSlot = 0; nSlot < int(TitleBlock::SLOT_BYTES.size()); ++nSlot)
        ReadShortTextInto(ar, v.m_titleBlock.Slot(nSlot), size_t(TitleBlock::SLOT_BYTES[size_t(nSlot)]));
    ar.ReadBytes(v.m_userGlyphs, sizeof v.m_userGlyphs);
    ReadSimEventRules(ar, v.m_simEvents);
    if (nVersion >= PROG_FILE_V_SIM_VALUES)
        for (int i = 0; i < PROG_FILE_SIM_VALUES; ++i)
            ChannelSetting(v.m_runState, i).m_nValue = ReadInt(ar);
    if (nVersion >= PROG_FILE_V_MU)
        ReadTable(ar, tables, BlockTable::MU);

    // Optional tail, group by group while the file holds bytes.
    if (!ar.AtEnd()) {
        v.m_nLcdLanguage = ReadInt(ar);
        v.m_nLcdLanguageExt = ReadInt(ar);
    }
    if (!ar.AtEnd()) {
        read.m_nStationNo = ReadInt(ar);
        for (int i : {5, 0, 1})
            v.m_nDeviceSet[i] = ReadInt(ar);
    }
    v.m_bLimit200 = 0;
    if (!ar.AtEnd())
        v.m_bLimit200 = ReadInt(ar) != 0;

    // The program's series decides the line limit, and with it how many comment rows fit.
    const bool bSwitched = FollowSeries(v.m_bLimit200 != 0);
    v.m_nRows = g_nLineLimit + KeepCommentRows(v.m_rowFlags, PROG_MAX_ROWS - g_nLineLimit);
    v.m_nCells = g_nLineLimit * 4;
    identity = read;
    return bSwitched;
}
