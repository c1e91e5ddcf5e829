// Ladder editor: the two printed block-parameter pages: timers, counters and clock switches on the
// first, analog comparators and text blocks on the second; each block with its mode, its parameters
// and whether the program uses it.
#include <wx/datetime.h>

#include "core/rh5ladder_view.h"
#include "editor/ladder_print_kit.h"
#include "editor/print_geometry.h"
#include "editor/print_texts.h"
#include "platform/res_archive.h"
#include "res/string_ids.h"

namespace {

// Columns of the tables, in mm.
constexpr double BLOCK_SECTION_X = 17;
constexpr double BLOCK_NAME_X = 40;
constexpr double BLOCK_MODE_X = 52;
constexpr double BLOCK_PARAM_X = 120;
constexpr double BLOCK_USE_X = 187;
constexpr double BLOCK_ROW_PITCH = 5;
constexpr int BLOCKS_LISTED = 15;  // blocks 1..F

struct ColumnTitle {
    unsigned nLabel;
    double x;
};
constexpr ColumnTitle BLOCK_COLUMN_TITLES[] = {
    {res::IDS_PRINT_COLUMN_ITEM, 17},    {res::IDS_PRINT_COLUMN_BLOCK, 38}, {res::IDS_PRINT_COLUMN_MODE, 79},
    {res::IDS_PRINT_COLUMN_PARAMS, 138}, {res::IDS_PRINT_COLUMN_USED, 186},
};
constexpr double BLOCK_FRAME_COLUMNS[] = {15, 36, 50, 115, 185, 195};

// One table section: the block kind with its letter, its table, the first row's place, its label and
// its mode names.
struct BlockSection {
    char cLetter;
    BlockTable table;
    UsageString usage;
    unsigned nLabel;
    double yFirst;
    bool bParams;
};
constexpr BlockSection PAGE1_SECTIONS[] = {
    {'T', BlockTable::T, USAGE_T, res::IDS_PRINT_SECTION_T, 33, true},
    {'C', BlockTable::C, USAGE_C, res::IDS_PRINT_SECTION_C, 109, true},
    {'R', BlockTable::R, USAGE_R, res::IDS_PRINT_SECTION_R, 185, true},
};
constexpr double PAGE1_LINES[] = {32, 108, 184};
// The second page has no date row: its first section starts 1 mm under the rule below the column
// titles, as the first page's sections start under theirs, and each section's closing rule lies 5 mm
// under its last row, so no row of 3.5 mm text crosses a rule.
constexpr BlockSection PAGE2_SECTIONS[] = {
    {'G', BlockTable::G, USAGE_G, res::IDS_PRINT_SECTION_G, 27, true},
    {'H', BlockTable::H, USAGE_H, res::IDS_PRINT_SECTION_H, 103, false},
};
constexpr double PAGE2_LINES[] = {102, 178};

// The texts are the string table's words in UTF-8 with record bytes kept to printable ASCII.
wxString Utf8(const std::string& str) {
    return wxString::FromUTF8(str.data(), str.size());
}

void PrintSection(const CRH5LADDERView& v, CPrintKit& kit, const BlockSection& section) {
    const PrintGeometry& g = kit.Geometry();
    kit.Text(LoadResString(section.nLabel), g.X(BLOCK_SECTION_X), g.A(section.yFirst));
    const std::string& strUsage = v.m_strUsage[section.usage];
    for (int n = 1; n <= BLOCKS_LISTED; ++n) {
        const int y = g.A(section.yFirst + BLOCK_ROW_PITCH * (n - 1));
        kit.Text(wxString::Format("%c%X", section.cLetter, n), g.X(BLOCK_NAME_X), y);
        const uint8_t* pRecord = v.m_blockTables.Record(section.table, n);
        if (!pRecord)
            continue;
        kit.Text(Utf8(PrintModeText(section.cLetter, pRecord[1] >> 4)), g.X(BLOCK_MODE_X), y);
        if (section.bParams)
            kit.Text(Utf8(PrintParamText(v, section.cLetter, n)), g.X(BLOCK_PARAM_X), y);
        const bool bUsed = size_t(n + 1) < strUsage.size() && strUsage[size_t(n + 1)] == '*';
        kit.Text(LoadResString(bUsed ? res::IDS_PRINT_USED : res::IDS_PRINT_NOT_USED), g.X(BLOCK_USE_X), y);
    }
}

}  // namespace

void PrintBlockPage(const CRH5LADDERView& v, CPrintKit& kit, int nSheet) {
    const PrintGeometry& g = kit.Geometry();
    for (double y : {20.0, 26.0, 260.0})
        kit.HLine(g.X(PRINT_FRAME_LEFT_MM), g.X(PRINT_FRAME_RIGHT_MM), g.A(y));
    for (double x : BLOCK_FRAME_COLUMNS)
        kit.VLine(g.X(x), g.A(20), g.A(260));
    kit.UseFont(PrintFontKind::Bold);
    kit.Text(LoadResString(res::IDS_PRINT_APPENDIX_HEADING), g.X(15), g.A(14));
    kit.UseFont(PrintFontKind::Small);
    for (const ColumnTitle& title : BLOCK_COLUMN_TITLES)
        kit.Text(LoadResString(title.nLabel), g.X(title.x), g.A(21));

    if (nSheet == 1) {
        for (double y : PAGE1_LINES)
            kit.HLine(g.X(PRINT_FRAME_LEFT_MM), g.X(PRINT_FRAME_RIGHT_MM), g.A(y));
        const wxDateTime now = wxDateTime::Now();
        kit.Text(LoadResString(res::IDS_PRINT_DATE_ROW), g.X(17), g.A(27));
        kit.Text(Utf8(PrintWeekdayName(int(now.GetWeekDay()))), g.X(120), g.A(27));
        kit.Text(now.Format("%H:%M"), g.X(130), g.A(27));
        kit.Text(now.Format("%y.%m.%d"), g.X(145), g.A(27));
        for (const BlockSection& section : PAGE1_SECTIONS)
            PrintSection(v, kit, section);
    } else {
        for (double y : PAGE2_LINES)
            kit.HLine(g.X(PRINT_FRAME_LEFT_MM), g.X(PRINT_FRAME_RIGHT_MM), g.A(y));
        for (const BlockSection& section : PAGE2_SECTIONS)
            PrintSection(v, kit, section);
    }
}
