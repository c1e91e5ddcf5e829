// Program model: everything one program is made of, as a plain value with no window behind it.
// Files, the device link, compare and the simulation read and write this; the view derives from it
// and adds the windows, so every subsystem names a member directly (m_lines, m_nRows).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/elem_note.h"
#include "model/program_store.h"
#include "model/run_state.h"
#include "model/sim_event_rule.h"

constexpr int VIEW_USAGE_STRINGS = 13;
constexpr int VIEW_USER_GLYPHS = 60;

// The usage strings of m_strUsage in strip order; each lines up character by character with its strip
// label, and position n + 1 belongs to element number n.
enum UsageString : int {
    USAGE_I,
    USAGE_Z,
    USAGE_X,
    USAGE_Q,
    USAGE_Y,
    USAGE_M,
    USAGE_T,
    USAGE_C,
    USAGE_R,
    USAGE_G,
    USAGE_H,
    USAGE_L,
    USAGE_SPARE
};

// The device's seven system settings, in the order m_sysSet keeps them.
enum SysSetIndex {
    SYSSET_Z_SET,
    SYSSET_REMOTE_IO,
    SYSSET_BACKLIGHT,
    SYSSET_M_KEEP,
    SYSSET_C_KEEP,
    SYSSET_IO_ALARM,
    SYSSET_IO_NUMBER,
    SYSSET_COUNT
};

// The program header of the file.
struct ProgramHeader {
    char m_szHeader[14] = {};       // the text of the header string; no terminator
    uint8_t m_byFileModelCode = 0;  // the model byte as the file stores it: the model code + 0x80
    uint8_t m_byModelCode = 0;
    uint8_t m_bHasPassword = 0;
    uint8_t m_byHeaderSpare = 0;
    int m_nHeaderNum = 0;
};

// The settings that travel with a program: in its file, and to the relay with it.
struct ProgramSettings {
    int m_sysSet[SYSSET_COUNT] = {0, 1, 0, 0, 0, 1, 0};
    int m_nProgramPassword = 0;  // 0: the program has no password
    int m_nLcdLanguage = 1;
    int m_nLcdLanguageExt = 0;
    int m_nDeviceSet[6] = {0, 3, 0, 0, 0, 0};  // entries 5, 0 and 1 travel in the program file
    int m_bLimit200 = 0;                       // 1: a 200-line program with the reduced element set
    // The digit of the relay's X settings: bit 0 the I/O alarm, the rest the Z keys' setting.
    int m_nXSettings = 0;
    // The expansion modules the relay reported when the program was last read from it.
    int m_nExpansionsFound = 0;
};

// What the program's lines use: the strip's usage strings, block usage, counts and user glyphs.
// Every count here is derived from the lines and belongs to the program, so it starts again with it.
struct ProgramUsage {
    ProgramUsage();
    std::string m_strUsage[VIEW_USAGE_STRINGS];
    BlockUsage m_blockUsed = {};
    std::string m_strLive[VIEW_USAGE_STRINGS];
    int m_nCells = PROG_MAX_LINES * 4;  // free cells within the line limit
    uint8_t m_userGlyphs[VIEW_USER_GLYPHS][32] = {};
    int m_nUserGlyphs = 0;  // the user glyphs that hold a glyph: 60 once stored or read from a relay
    int m_glyphSpare[2] = {};
    int m_nEdgeContacts = 0;  // rising and falling edge contacts
};

// The file's model code and station number, which the document keeps beside the program.
struct ProgramIdentity {
    int m_nStationNo = 1;  // the program's device station number 0..99
    int m_nModelCode = 8;  // the program's model code (capability bits)
};

// One program. A new one is empty: blank lines, default block records, blank text screens, the
// current header and the line limit of its series. It is never copied: the names of its pieces below
// refer into m_program, and a copy would refer into the original.
struct ProgramData : ProgramHeader, ProgramSettings, ProgramUsage {
    ProgramData();
    ProgramData(const ProgramData&) = delete;
    ProgramData& operator=(const ProgramData&) = delete;

    // Returns the program to a new one of the series m_bLimit200 names (File New). It keeps the
    // series, the LCD's extended language and the input-event rules, and makes g_nLineLimit follow.
    void ResetProgram();
    // Writes the default records of all 17 block tables; bytes the defaults do not name keep their values.
    void InitBlockTables();
    // Makes g_nLineLimit the limit of the program's series and the free-cell count follow it; the rows
    // grow or shrink by the lines that come or go (at most 800, at least 200). True when the limit changed.
    bool SwitchLineLimit();

    // Rebuilds m_blockUsed from the coils of m_lines.
    void UpdateBlockUsage();
    // Rebuilds the operand-usage strings, the edge-contact count and the free-cell count.
    void UpdateOperandUsage();
    // Marks in the usage strings the operand of the cell whose element letter lies at nPos in m_lines
    // (16 L + 4 k for contact k, 16 L + 13 for the coil); any other position marks nothing.
    void MarkOperandUsed(int nPos);
    // The element comment of the cell whose letter lies at nPos (as above), or an empty text.
    std::string GetOperandComment(int nPos) const;

    // The display rows in use: m_nRows within 0..800.
    int RowsInUse() const { return ClampRows(m_nRows); }
    // False for a comment row or a row outside 0..799; otherwise true when the row's program line
    // holds no element and no link.
    bool IsLineEmpty(int nRow) const;

    // The user program; the names below are the ones the whole system uses for its
    // records.
    ProgramImage m_program{};
    uint8_t (&m_lines)[PROG_LINES_BYTES] = m_program.m_lines;
    uint8_t (&m_links)[PROG_LINES_BYTES] = m_program.m_links;
    uint8_t (&m_rowFlags)[PROG_MAX_ROWS] = m_program.m_rowFlags;
    BlockParamTables& m_blockTables = m_program.m_blockTables;

    // The display rows in use: the program lines of the line limit and the comment rows.
    int m_nRows = PROG_MAX_LINES;

    // Text screens (record n holds H n), old-format names, row comments and the title block.
    TextScreen m_textScreens[TEXT_SCREEN_COUNT] = {};
    uint8_t m_legacyNames[143][13] = {};
    RowComments m_rowComments = {};
    TitleBlock m_titleBlock{};

    // The file form of the system settings and the old format's names of Z01..Z04.
    uint8_t m_sysSetBytes[SYSSET_COUNT] = {};
    uint8_t m_legacyZNames[4][13] = {};

    // The element comments, the input-event rules (saved with the program; File New leaves them
    // alone) and the run-time element states, whose channel settings the file carries.
    std::unique_ptr<CElemNote> m_pElemNote = std::make_unique<CElemNote>();
    std::vector<SimEventRule> m_simEvents;
    RunState m_runState{};

private:
    void ResetProgramBlocks();
};

// The default records of all 17 block tables for a program of model code byModelCode; bytes the
// defaults do not name keep their values.
void WriteDefaultBlockRecords(BlockParamTables& tables, uint8_t byModelCode);
// The default record of one block (n from 1), a counter's extra byte included, as a new program holds
// it; bytes the defaults do not name keep their values. False, and nothing written, for a number that
// names no block of the table.
bool WriteDefaultBlockRecord(BlockParamTables& tables, BlockTable table, int n, uint8_t byModelCode);

// 300 empty ladder lines: blank cells, no links, no wire after a contact (PROG_LINES_BYTES each).
void BlankLadderLines(uint8_t* pLines, uint8_t* pLinks);

// Models whose analog comparators default to the inputs 5 and 6 instead of 1 and 2.
bool UsesHighAnalogInputs(int nModelCode);
