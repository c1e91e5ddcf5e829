// Program model: program files in the current and the old layout, and the items the two readers share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/sim_event_rule.h"

class CArchive;
struct ProgramData;
struct ProgramIdentity;

// The format versions of program files: up to 22 the old layout, from 23 the current one.
constexpr int PROG_FILE_LAST_OLD_VERSION = 22;
constexpr int PROG_FILE_HEADER_CHARS = 14;

// The version digits of a header, or -1 when characters 12 and 13 are not two decimal digits.
int ProgramFileVersion(const char* pszHeader);

// Writes the program as a file of the current layout, with identity's model code and station.
void WriteProgramFile(CArchive& ar, ProgramData& program, const ProgramIdentity& identity);
// Reads a program file of either layout into a fresh program. Throws CArchiveException when the
// file is not a program file or ends early; identity is written only once the whole file was read.
// The line limit follows the program's series, and the usage strings are rebuilt; true when the
// line limit changed.
bool ReadProgramFile(CArchive& ar, ProgramData& program, ProgramIdentity& identity);

// Reads everything after the header of a current-layout file of version nVersion; true when the
// line limit changed.
bool ReadProgramV2(CArchive& ar, ProgramData& program, ProgramIdentity& identity, int nVersion);
// Reads an old-layout file (versions up to 22) and converts it to the current layout; true when
// the line limit changed.
bool ReadProgramV1(CArchive& ar, ProgramData& program, ProgramIdentity& identity);
// Turns the old lines, block records, P record, text screens and names into the current layout.
void ConvertOldRungs(ProgramData& program);

// The file order of the seven system-setting bytes, as indexes into m_sysSet:
// REMOTE I/O, M KEEP, I/O NUMBER, I/O ALARM, C KEEP, BACKLIGHT, Z SET.
inline constexpr std::array<int, 7> PROG_FILE_SYSSET_ORDER = {1, 3, 6, 5, 4, 2, 0};

// Packs the settings into their file bytes and back (the byte array is in file order).
void PackSystemSettings(const int* pSysSet, uint8_t* pBytes);
void UnpackSystemSettings(const uint8_t* pBytes, int* pSysSet);

// The lines and their link records as both layouts store them: line byte i, then link byte i, for
// nBytes bytes of each (at most PROG_LINES_BYTES). The reading takes all of them at once or throws.
void ReadInterleavedLines(CArchive& ar, uint8_t* pLines, uint8_t* pLinks, size_t nBytes);
void WriteInterleavedLines(CArchive& ar, const uint8_t* pLines, const uint8_t* pLinks, size_t nBytes);

// Reads a short text (a length byte and that many bytes) into a zero-terminated slot of nSlotBytes.
// The slot keeps at most nSlotBytes - 1 characters; the rest of the text is skipped so that the
// items after it stay in step. Throws when the file ends inside the text.
void ReadShortTextInto(CArchive& ar, uint8_t* pSlot, size_t nSlotBytes);
// Writes the text of a zero-terminated slot (up to its terminator or its end) as a short text.
void WriteShortTextFrom(CArchive& ar, const uint8_t* pSlot, size_t nSlotBytes);

// The simulation rules: an int32 count, then per rule its eight ints and three strings in file order.
// A count that the rest of the file cannot hold fails the load before anything is allocated. The
// rules read replace those in rules, which is left as it was when the read throws.
void ReadSimEventRules(CArchive& ar, std::vector<SimEventRule>& rules);
void WriteSimEventRules(CArchive& ar, const std::vector<SimEventRule>& rules);
