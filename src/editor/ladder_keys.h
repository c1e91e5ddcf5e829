// Ladder editor: the key table of the ladder view. Each acting key has one row: how it moves the cursor
// cell and which tool it chooses in each kind of column; the view's key handler only follows it.
#pragma once

#include <wx/defs.h>

#include <array>
#include <cstdint>

#include "model/element_kinds.h"

// How a key moves the cursor cell.
enum class KeyMove : uint8_t {
    None,
    Next,       // the next cell, from the coil column to column 0 of the next row; refused on the last cell
    Prev,       // the previous cell; refused on the first
    Up,         // one row up, when there is one; the row is scrolled into view in any case
    Down,       // one row down, likewise
    RowStart,   // column 0 of the row
    RowEnd,     // the coil column of the row
    FirstUsed,  // column 0 of the first row that is not an empty program line
    LastUsed,   // the coil column of the last such row
    PageUp,     // as many rows as the window shows, same column
    PageDown,
    Edit,  // the element editor of the cursor cell, as a double click
};

// A key's tool in one kind of column: an ElementKind, KEY_TOOL_KEEP (none is chosen; the current tool
// applies) or KEY_TOOL_REFUSED (the key does nothing at all there).
constexpr int KEY_TOOL_KEEP = 0;
constexpr int KEY_TOOL_REFUSED = -100;

// Further refusals of one entry. What a series lacks is not marked here: a tool of a kind the
// program's series does not have (SeriesHasKind) is refused wherever a key would choose it.
constexpr uint8_t KEY_NO_COMMENT_ROW = 0x01;  // refused on a comment row

struct KeyTool {
    int nTool;
    uint8_t nRefusals;
};

struct KeyRule {
    int nKey;           // the wx key code
    KeyMove move;       // without Ctrl
    KeyMove moveCtrl;   // with Ctrl held
    bool bNavigation;   // moves only: acts while monitoring or simulating and places nothing afterwards
    KeyTool contact;    // columns 0, 2 and 4
    KeyTool link;       // columns 1, 3 and 5
    KeyTool coil;       // column 6
    KeyTool coilShift;  // column 6 with Shift held
};

namespace ladder_keys {

constexpr KeyTool KEEP = {KEY_TOOL_KEEP, 0};
constexpr KeyTool REFUSED = {KEY_TOOL_REFUSED, 0};

constexpr KeyTool Tool(int nTool, uint8_t nRefusals = KEY_NO_COMMENT_ROW) {
    return {nTool, nRefusals};
}

constexpr KeyRule Move(int nKey, KeyMove move, KeyMove moveCtrl, bool bNavigation) {
    return {nKey, move, moveCtrl, bNavigation, KEEP, KEEP, KEEP, KEEP};
}
// A key that chooses the same tool everywhere, whatever the row.
constexpr KeyRule RowTool(int nKey, KeyMove move, int nTool) {
    const KeyTool tool = {nTool, 0};
    return {nKey, move, move, false, tool, tool, tool, tool};
}
// A letter key: its tool in the contact, link and coil columns.
constexpr KeyRule Letter(int nKey, KeyTool contact, KeyTool link, KeyTool coil) {
    return {nKey, KeyMove::None, KeyMove::None, false, contact, link, coil, coil};
}
// A letter that chooses a contact and a coil of the same kind; refused in the link columns.
constexpr KeyRule Element(int nKey, int nTool) {
    return Letter(nKey, Tool(nTool), REFUSED, Tool(nTool));
}

}  // namespace ladder_keys

// Only these keys act; every other key is ignored by the ladder editor.
inline constexpr KeyRule LADDER_KEY_RULES[] = {
    ladder_keys::Move(WXK_RIGHT, KeyMove::Next, KeyMove::Next, true),
    ladder_keys::Move(WXK_LEFT, KeyMove::Prev, KeyMove::Prev, true),
    ladder_keys::Move(WXK_UP, KeyMove::Up, KeyMove::Up, true),
    ladder_keys::Move(WXK_DOWN, KeyMove::Down, KeyMove::Down, true),
    ladder_keys::Move(WXK_SPACE, KeyMove::Edit, KeyMove::Edit, true),
    ladder_keys::Move(WXK_HOME, KeyMove::RowStart, KeyMove::FirstUsed, false),
    ladder_keys::Move(WXK_END, KeyMove::RowEnd, KeyMove::LastUsed, false),
    ladder_keys::Move(WXK_PAGEUP, KeyMove::PageUp, KeyMove::PageUp, false),
    ladder_keys::Move(WXK_PAGEDOWN, KeyMove::PageDown, KeyMove::PageDown, false),
    ladder_keys::RowTool(WXK_RETURN, KeyMove::Down, EK_TOOL_INSERT_BELOW),
    ladder_keys::RowTool(WXK_INSERT, KeyMove::None, ekInsertLine),
    ladder_keys::RowTool(WXK_DELETE, KeyMove::None, ekDelete),
    ladder_keys::RowTool('W', KeyMove::None, ekCommentRow),
    ladder_keys::Letter('I', ladder_keys::Tool(ekInput), ladder_keys::REFUSED, ladder_keys::Tool(ekPI)),
    ladder_keys::Letter('X', ladder_keys::Tool(ekExpInput), ladder_keys::REFUSED, ladder_keys::Tool(ekMX)),
    ladder_keys::Element('Z', ekZInput),
    ladder_keys::Element('Q', ekOutput),
    ladder_keys::Element('Y', ekExpOutput),
    ladder_keys::Element('M', ekMarker),
    ladder_keys::Element('T', ekTimer),
    ladder_keys::Element('C', ekCounter),
    ladder_keys::Element('R', ekRtc),
    ladder_keys::Element('G', ekAnalogCompare),
    ladder_keys::Element('N', ekNMarker),
    ladder_keys::Letter('D', ladder_keys::Tool(ekEdge), ladder_keys::REFUSED, ladder_keys::Tool(ekMD)),
    ladder_keys::Element('H', ekTextScreen),
    ladder_keys::Element('P', ekPwm),
    ladder_keys::Element('U', ekMU),
    ladder_keys::Element('E', ekDR),
    {'S', KeyMove::None, KeyMove::None, false, ladder_keys::Tool(ekAS), ladder_keys::REFUSED,
     ladder_keys::Tool(ekAS), ladder_keys::Tool(ekShift)},
    ladder_keys::Letter('A', ladder_keys::Tool(ekLine), ladder_keys::Tool(KEY_TOOL_KEEP),
                        ladder_keys::Tool(ekAR)),
    ladder_keys::Letter('L', ladder_keys::KEEP, ladder_keys::Tool(ekVLink), ladder_keys::Tool(ekLink)),
};

// The keys of the numeric keypad (Num Lock off) and its Enter stand for the main keys.
struct KeyAlias {
    int nKey;
    int nMainKey;
};

inline constexpr KeyAlias LADDER_KEY_ALIASES[] = {
    {WXK_NUMPAD_ENTER, WXK_RETURN},      {WXK_NUMPAD_SPACE, WXK_SPACE},   {WXK_NUMPAD_LEFT, WXK_LEFT},
    {WXK_NUMPAD_RIGHT, WXK_RIGHT},       {WXK_NUMPAD_UP, WXK_UP},         {WXK_NUMPAD_DOWN, WXK_DOWN},
    {WXK_NUMPAD_HOME, WXK_HOME},         {WXK_NUMPAD_END, WXK_END},       {WXK_NUMPAD_PAGEUP, WXK_PAGEUP},
    {WXK_NUMPAD_PAGEDOWN, WXK_PAGEDOWN}, {WXK_NUMPAD_INSERT, WXK_INSERT}, {WXK_NUMPAD_DELETE, WXK_DELETE},
};

constexpr int LadderMainKey(int nKey) {
    for (const KeyAlias& alias : LADDER_KEY_ALIASES)
        if (alias.nKey == nKey)
            return alias.nMainKey;
    return nKey;
}

// The row of a key (after LadderMainKey), or null for a key the ladder editor ignores.
constexpr const KeyRule* FindKeyRule(int nKey) {
    for (const KeyRule& rule : LADDER_KEY_RULES)
        if (rule.nKey == nKey)
            return &rule;
    return nullptr;
}

// A letter with Ctrl or Alt held is another key: a command of the desktop or of a menu, never the
// plain letter's tool. The other keys keep their row (Ctrl+Home, say, has a move of its own).
constexpr bool IsLetterKey(int nKey) {
    return nKey >= 'A' && nKey <= 'Z';
}
constexpr const KeyRule* FindKeyRule(int nKey, bool bCtrl, bool bAlt) {
    if ((bCtrl || bAlt) && IsLetterKey(nKey))
        return nullptr;
    return FindKeyRule(nKey);
}

// The tool a key chooses with the cursor in column nCol (0..6): an ElementKind, KEY_TOOL_KEEP or
// KEY_TOOL_REFUSED. On a 200-line program (bLimit200) every tool of a kind its series lacks is
// refused, in every column: a key never leads to an element the program may not hold.
constexpr int KeyToolChoice(const KeyRule& rule, int nCol, bool bCommentRow, bool bLimit200, bool bShift) {
    const KeyTool& tool = nCol == 6  ? (bShift ? rule.coilShift : rule.coil)
                          : nCol % 2 ? rule.link
                                     : rule.contact;
    if (tool.nTool == KEY_TOOL_REFUSED || (bCommentRow && (tool.nRefusals & KEY_NO_COMMENT_ROW)) ||
        !SeriesHasKind(tool.nTool, bLimit200))
        return KEY_TOOL_REFUSED;
    return tool.nTool;
}
