// Front-panel keypad: the tables of Up and Down, open to the checks that read them as tables. Down
// runs Up's rule with the step turned round wherever its row names no rule of its own, so each row
// says whether Down mirrors Up there or is an exception to it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "panel/keys/panel_routes.h"

namespace panel {

// ---- up_down_keys.cpp: the route table -------------------------------------------------------------

// A rule of both keys: nStep +1 is Up, -1 Down.
using StepRule = KeyEnd (*)(PanelContext& ctx, int nStep);

struct UpDownRoute {
    int nLevel;
    MenuItem item;             // MenuItem::Any: every item of the level
    int nPage;                 // ANY_PAGE: every page of the item
    StepRule up;               // Up's rule; Down runs it with the step -1 ...
    PanelRule down = nullptr;  // ... unless Down has a rule of its own in this state
};
std::span<const UpDownRoute> UpDownRoutes();

// ---- block_page_up_down.cpp: the block pages' tables ------------------------------------------------

// A row's modes are a bit per mode digit; this one holds for any mode and for kinds without one.
constexpr uint16_t ANY_BLOCK_MODE = 0xFFFF;

// Where a field-selection move goes: a fixed window cell, or the cursor moved by a number of cells.
enum class SelectTo : uint8_t { Cell, Offset };
// The choice between the target and the other cell of a row: the first when the condition holds.
enum class SelectIf : uint8_t { Always, TargetIsDigit, CellShows, CellIsBlank, CellIsDigit, FunBlockItem };
// What follows the move.
enum class SelectSnap : uint8_t {
    None,
    NonBlank,         // while blank, a column toward column 7
    Digit,            // while no digit, the same
    NonBlankThenDot,  // then one column right off a '.'
    DigitThenDot,
    Skip,          // SkipLcdFixedGlyph
    RightIfBlank,  // one column right when the target is blank
    ParamTimer,    // while blank or no digit or letter, a column toward column 8
    DotThenParamTimer,
    SkipToNumber,  // SkipLcdFixedGlyph, then on past a reference's letters onto its number
};

// One move of field selection: on a page of one of the kinds (blank-separated, "AS MD") in one of the
// modes, from one of the listed window cells ("13, 20..25, *").
struct SelectRow {
    std::string_view kinds;
    uint16_t modes;
    std::string_view from;
    SelectTo to;
    int nTo;
    SelectSnap snap = SelectSnap::None;
    SelectIf cond = SelectIf::Always;
    int nCondCell = 0;
    char cCond = 0;
    int nElse = 0;        // the target when the condition fails
    int nGuardCell = -1;  // the row holds only while this cell shows cGuard
    char cGuard = 0;
};

// The page under edit, the cursor's window cell, the step and the row's arguments.
struct BlockEdit;
using EditFn = void (*)(const BlockEdit& e);
using EditGuard = bool (*)(const BlockEdit& e);

// One field edit: on a page of the kinds and modes, on a listed cell, while the guard (if any) holds.
struct EditRow {
    std::string_view kinds;
    uint16_t modes;
    std::string_view cells;
    EditGuard guard;
    EditFn fn;  // Up's step, which Down runs with the step -1 ...
    int a = 0, b = 0;
    EditFn down = nullptr;  // ... unless Down steps this field its own way
};

// The selection tables of the FUN.BLOCK (and ladder-opened) pages and of the PARAMETER page, for each
// key; on the kinds of blockSelectAsUp Down moves by Up's rows. The edit tables of both page families.
struct BlockPageTables {
    std::span<const SelectRow> blockSelectUp, blockSelectDown;
    std::string_view blockSelectAsUp;
    std::span<const SelectRow> paramSelectUp, paramSelectDown;
    std::span<const EditRow> blockEdit, paramEdit;
};
const BlockPageTables& BlockPageUpDownTables();

// The rows a key would run at the cursor of the block or PARAMETER page the state shows, for the
// checks that walk the tables: Up (nStep +1) or Down's selection row, the edit row; null for none.
const SelectRow* SelectRowAtCursor(PanelContext& ctx, int nStep);
const EditRow* EditRowAtCursor(PanelContext& ctx);

// Whether a row's cell list names window cell w; whether a blank-separated list names the kind.
bool CellListed(std::string_view cells, int w);
bool KindListed(std::string_view kinds, std::string_view kind);

}  // namespace panel
