// Ladder editor: the texts of the printed block-parameter pages: a block's mode with its name, its
// parameters by kind and mode, and the weekday names. Pure functions of the record bytes; the names
// come from the edition's string table.
#pragma once

#include <cstdint>
#include <string>

class CRH5LADDERView;

// The weekday name of weekday n (0 Sunday .. 6).
std::string PrintWeekdayName(int n);
// "3:" and the name of mode 3 of block kind cKind ('T', 'C', 'R', 'G' or 'H'), cut when long.
std::string PrintModeText(char cKind, int nMode);
// The parameter text of a T, C, R or G record (10 bytes); byCounterExtra is the C table's extra
// byte of the counter. Other kinds have none.
std::string BlockParamText(char cKind, const uint8_t* pRecord, uint8_t byCounterExtra);
// The same for block n of the view's tables.
std::string PrintParamText(const CRH5LADDERView& v, char cKind, int n);
