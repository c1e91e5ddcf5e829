// Ladder editor: the tool cursors of the ladder view, which cursor shows where and their pictures.
// The pictures are drawn from small pixel patterns, so they need no font and look alike everywhere.
#include "editor/tool_cursors.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string_view>

#include "editor/ladder_paint_kit.h"
#include "model/element_kinds.h"
#include "res/view_input_ids.h"

namespace {

// Where a tool acts: the rest of the view shows its cursor for elsewhere.
enum class ToolReach : uint8_t {
    Grid,             // every cell of the rows in use, comment rows included
    Contacts,         // the contact columns of a program line
    ContactsAndCoil,  // the same and the coil column (the coil cursor there)
    Coil,             // the coil column of a program line
    Links,            // the link columns of a program line
};

// One tool's row: nHere is shown where reach covers the part under the pointer, nElsewhere over
// the rest. Both must have a row in CURSOR_PICTURES, or ToolCursor falls back to wxNullCursor.
struct ToolCursorRule {
    int nTool;
    ToolReach reach;
    int nHere;
    int nElsewhere;
};

// ToolCursorId takes the first row whose tool matches, so a tool needs exactly one row. A tool
// without a row gets the standard cursor everywhere. The tools that act on the coil column alone
// share one pair of cursors.
constexpr ToolCursorRule TOOL_CURSOR_RULES[] = {
    {ekInput, ToolReach::Contacts, res::IDCUR_INPUT, res::IDCUR_CONTACT_NO},
    {ekExpInput, ToolReach::Contacts, res::IDCUR_EXP_INPUT, res::IDCUR_CONTACT_NO},
    {ekZInput, ToolReach::Contacts, res::IDCUR_Z_INPUT, res::IDCUR_CONTACT_NO},
    {ekEdge, ToolReach::Contacts, res::IDCUR_EDGE, res::IDCUR_CONTACT_NO},
    {ekOutput, ToolReach::ContactsAndCoil, res::IDCUR_OUTPUT, res::IDCUR_CONTACT_NO},
    {ekExpOutput, ToolReach::ContactsAndCoil, res::IDCUR_EXP_OUTPUT, res::IDCUR_CONTACT_NO},
    {ekMarker, ToolReach::ContactsAndCoil, res::IDCUR_MARKER, res::IDCUR_CONTACT_NO},
    {ekTimer, ToolReach::ContactsAndCoil, res::IDCUR_TIMER, res::IDCUR_CONTACT_NO},
    {ekCounter, ToolReach::ContactsAndCoil, res::IDCUR_COUNTER, res::IDCUR_CONTACT_NO},
    {ekRtc, ToolReach::ContactsAndCoil, res::IDCUR_RTC, res::IDCUR_CONTACT_NO},
    {ekAnalogCompare, ToolReach::ContactsAndCoil, res::IDCUR_ANALOG_COMPARE, res::IDCUR_CONTACT_NO},
    {ekNMarker, ToolReach::ContactsAndCoil, res::IDCUR_N_MARKER, res::IDCUR_CONTACT_NO},
    {ekLine, ToolReach::Contacts, res::IDCUR_WIRE, res::IDCUR_WIRE_NO},
    {ekTextScreen, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekPwm, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekLink, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekAS, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekMD, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekPI, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekMX, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekAR, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekDR, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekShift, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekMU, ToolReach::Coil, res::IDCUR_COIL, res::IDCUR_COIL_NO},
    {ekVLink, ToolReach::Links, res::IDCUR_VLINK, res::IDCUR_VLINK_NO},
    {ekDelete, ToolReach::Grid, res::IDCUR_DELETE, res::IDCUR_DELETE_NO},
    {ekInsertLine, ToolReach::Grid, res::IDCUR_INSERT_LINE, res::IDCUR_INSERT_LINE_NO},
    {ekCommentRow, ToolReach::Grid, res::IDCUR_COMMENT_ROW, res::IDCUR_COMMENT_ROW_NO},
};

// Only the row tools act on a comment row; every other tool shows its cursor for elsewhere there.
constexpr bool ToolActsAt(ToolReach reach, LadderHitKind part) {
    switch (reach) {
        case ToolReach::Grid:
            // Any part that was hit counts, which is how the row tools also reach comment rows.
            return part != LadderHitKind::None;
        case ToolReach::Contacts:
            return part == LadderHitKind::Contact;
        case ToolReach::ContactsAndCoil:
            return part == LadderHitKind::Contact || part == LadderHitKind::Coil;
        case ToolReach::Coil:
            return part == LadderHitKind::Coil;
        case ToolReach::Links:
            return part == LadderHitKind::Link;
    }
    // Reached only by a value outside the enumeration; such a reach acts nowhere.
    return false;
}

// ---- pictures ----------------------------------------------------------------------------------

// What the badge at the arrow's foot shows.
enum class CursorBadge : uint8_t {
    // Drawn from LETTER_GLYPHS by the picture's chLetter; the other badges take their pattern from
    // BADGE_SYMBOLS by their own value.
    Letter,
    Cell,
    Contact,
    Coil,
    Wire,
    VLink,
    Delete,
    InsertLine,
    CommentRow,
    KeyHold,
    PanelKey
};

// The recipe for one cursor, from which ToolCursorImage builds the whole picture. A refused cursor
// names the same badge as its normal partner and differs in colour and strike only, so no second
// pattern is needed.
struct CursorPicture {
    int nId;
    CursorBadge badge;
    char chLetter;  // the element letter of a Letter badge
    bool bRefused;  // the tool does not act here: a grey badge, struck through
};

// This table decides which ids exist: FindPicture, ToolCursorIds and ToolCursor all go by it, so
// an id must appear once. The rows need no order. The panel key and key hold cursors are here too,
// although ToolCursorId never returns them.
constexpr CursorPicture CURSOR_PICTURES[] = {
    {res::IDCUR_POINTER_GRID, CursorBadge::Cell, 0, false},
    {res::IDCUR_VLINK, CursorBadge::VLink, 0, false},
    {res::IDCUR_VLINK_NO, CursorBadge::VLink, 0, true},
    {res::IDCUR_COMMENT_ROW, CursorBadge::CommentRow, 0, false},
    {res::IDCUR_COMMENT_ROW_NO, CursorBadge::CommentRow, 0, true},
    {res::IDCUR_WIRE, CursorBadge::Wire, 0, false},
    {res::IDCUR_WIRE_NO, CursorBadge::Wire, 0, true},
    {res::IDCUR_INPUT, CursorBadge::Letter, 'I', false},
    {res::IDCUR_CONTACT_NO, CursorBadge::Contact, 0, true},
    {res::IDCUR_EXP_INPUT, CursorBadge::Letter, 'X', false},
    {res::IDCUR_Z_INPUT, CursorBadge::Letter, 'Z', false},
    {res::IDCUR_OUTPUT, CursorBadge::Letter, 'Q', false},
    {res::IDCUR_EXP_OUTPUT, CursorBadge::Letter, 'Y', false},
    {res::IDCUR_COUNTER, CursorBadge::Letter, 'C', false},
    {res::IDCUR_EDGE, CursorBadge::Letter, 'D', false},
    {res::IDCUR_DELETE, CursorBadge::Delete, 0, false},
    {res::IDCUR_DELETE_NO, CursorBadge::Delete, 0, true},
    {res::IDCUR_ANALOG_COMPARE, CursorBadge::Letter, 'G', false},
    {res::IDCUR_MARKER, CursorBadge::Letter, 'M', false},
    {res::IDCUR_COIL, CursorBadge::Coil, 0, false},
    {res::IDCUR_COIL_NO, CursorBadge::Coil, 0, true},
    {res::IDCUR_RTC, CursorBadge::Letter, 'R', false},
    {res::IDCUR_TIMER, CursorBadge::Letter, 'T', false},
    {res::IDCUR_INSERT_LINE, CursorBadge::InsertLine, 0, false},
    {res::IDCUR_INSERT_LINE_NO, CursorBadge::InsertLine, 0, true},
    {res::IDCUR_PANEL_KEY, CursorBadge::PanelKey, 0, false},
    {res::IDCUR_KEY_HOLD, CursorBadge::KeyHold, 0, false},
    {res::IDCUR_N_MARKER, CursorBadge::Letter, 'N', false},
};

// A sorted copy of the table's ids, made at compile time, so that the ascending order
// ToolCursorIds promises does not depend on how the rows above are arranged.
constexpr auto CURSOR_IDS = [] {
    std::array<int, std::size(CURSOR_PICTURES)> ids{};
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = CURSOR_PICTURES[i].nId;
    std::sort(ids.begin(), ids.end());
    return ids;
}();

// Pixel patterns: 'X' ink, '.' white (the arrow's fill), anything else transparent.
using Pattern = std::array<std::string_view, 19>;

// The tip is the X at column 0 of row 0, and the hot spot is set to that same pixel. Moving the
// tip in the pattern, or drawing the arrow at another place, means changing the hot spot as well.
constexpr Pattern ARROW = {
    "X           ", "XX          ", "X.X         ", "X..X        ", "X...X       ",
    "X....X      ", "X.....X     ", "X......X    ", "X.......X   ", "X........X  ",
    "X.........X ", "X......XXXXX", "X...X..X    ", "X..XX..X    ", "X.X  X..X   ",
    "XX   X..X   ", "X     X..X  ", "      X..X  ", "       XX   ",
};

// Letters are 5 x 7 and drawn at twice their size.
struct LetterGlyph {
    char ch;
    std::array<std::string_view, 7> rows;
};

// Each chLetter used in CURSOR_PICTURES needs a glyph here. A letter that is not found draws
// nothing and leaves the badge empty, without any error.
constexpr LetterGlyph LETTER_GLYPHS[] = {
    {'C', {" XXX ", "X   X", "X    ", "X    ", "X    ", "X   X", " XXX "}},
    {'D', {"XXXX ", "X   X", "X   X", "X   X", "X   X", "X   X", "XXXX "}},
    {'G', {" XXX ", "X   X", "X    ", "X XXX", "X   X", "X   X", " XXXX"}},
    {'I', {" XXX ", "  X  ", "  X  ", "  X  ", "  X  ", "  X  ", " XXX "}},
    {'M', {"X   X", "XX XX", "X X X", "X X X", "X   X", "X   X", "X   X"}},
    {'N', {"X   X", "XX  X", "X X X", "X  XX", "X   X", "X   X", "X   X"}},
    {'Q', {" XXX ", "X   X", "X   X", "X   X", "X X X", "X  X ", " XX X"}},
    {'R', {"XXXX ", "X   X", "X   X", "XXXX ", "X X  ", "X  X ", "X   X"}},
    {'T', {"XXXXX", "  X  ", "  X  ", "  X  ", "  X  ", "  X  ", "  X  "}},
    {'X', {"X   X", "X   X", " X X ", "  X  ", " X X ", "X   X", "X   X"}},
    {'Y', {"X   X", "X   X", " X X ", "  X  ", "  X  ", "  X  ", "  X  "}},
    {'Z', {"XXXXX", "    X", "   X ", "  X  ", " X   ", "X    ", "XXXXX"}},
};

// Symbols are 13 x 9, drawn at their size.
using Symbol = std::array<std::string_view, 9>;

struct BadgeSymbol {
    CursorBadge badge;
    Symbol rows;
};

// One pattern for each badge except Letter. Rows must keep the 13 x 9 size, because the centring
// in DrawBadgeContent uses these numbers and does not measure the pattern.
constexpr BadgeSymbol BADGE_SYMBOLS[] = {
    {CursorBadge::Cell,
     {"XXXXXXXXXXXXX", "X           X", "X           X", "X           X", "X           X", "X           X",
      "X           X", "X           X", "XXXXXXXXXXXXX"}},
    {CursorBadge::Contact,
     {"    X   X    ", "    X   X    ", "    X   X    ", "    X   X    ", "XXXXX   XXXXX", "    X   X    ",
      "    X   X    ", "    X   X    ", "    X   X    "}},
    {CursorBadge::Coil,
     {"    X   X    ", "   X     X   ", "   X     X   ", "   X     X   ", "XXXX     XXXX", "   X     X   ",
      "   X     X   ", "   X     X   ", "    X   X    "}},
    {CursorBadge::Wire,
     {"             ", "             ", "             ", "XXXXXXXXXXXXX", "XXXXXXXXXXXXX", "XXXXXXXXXXXXX",
      "             ", "             ", "             "}},
    {CursorBadge::VLink,
     {"XXXXXXXXXXXXX", "      X      ", "      X      ", "      X      ", "      X      ", "      X      ",
      "      X      ", "      X      ", "XXXXXXXXXXXXX"}},
    {CursorBadge::Delete,
     {"XX         XX", " XX       XX ", "  XX     XX  ", "   XX   XX   ", "     XXX     ", "   XX   XX   ",
      "  XX     XX  ", " XX       XX ", "XX         XX"}},
    {CursorBadge::InsertLine,
     {"      X      ", "      X      ", "    XXXXX    ", "      X      ", "      X      ", "             ",
      "XXXXXXXXXXXXX", "             ", "XXXXXXXXXXXXX"}},
    {CursorBadge::CommentRow,
     {"XXXXXXXXXXX  ", "             ", "XXXXXXXXX    ", "             ", "XXXXXXXXXXXXX", "             ",
      "XXXXXXX      ", "             ", "XXXXXXXXXX   "}},
    {CursorBadge::KeyHold,
     {" XXXXXXXXXXX ", "X           X", "X  XXXXXXX  X", "X  XXXXXXX  X", "X  XXXXXXX  X", "X  XXXXXXX  X",
      "X           X", " XXXXXXXXXXX ", "  XXXXXXXXX  "}},
    {CursorBadge::PanelKey,
     {" XXXXXXXXXXX ", "X           X", "X           X", "X           X", "X           X", "X           X",
      "X           X", " XXXXXXXXXXX ", "  XXXXXXXXX  "}},
};

// The badge fills the lower right of the picture, below and right of the arrow's body.
constexpr int BADGE_LEFT = 13;
constexpr int BADGE_TOP = 14;
// Right and bottom are the last pixels inside the badge, not one past it. The badge thus covers x
// 13..31 and y 14..31, which is 19 x 18 pixels with its border.
constexpr int BADGE_RIGHT = TOOL_CURSOR_SIZE - 1;
constexpr int BADGE_BOTTOM = TOOL_CURSOR_SIZE - 1;

using Rgb = PaintRgb;

constexpr Rgb INK_BLACK = {0, 0, 0};
constexpr Rgb INK_WHITE = {255, 255, 255};
constexpr Rgb INK_BADGE_BORDER = {0, 0, 160};
constexpr Rgb INK_DELETE = {192, 0, 0};
constexpr Rgb INK_REFUSED = {128, 128, 128};
constexpr Rgb INK_REFUSED_FILL = {224, 224, 224};
constexpr Rgb INK_STRIKE = {220, 0, 0};

class CCursorCanvas {
public:
    // A new image has no alpha channel, so one is added first and then set to 0 throughout. The
    // canvas starts fully transparent, and only pixels written by Put become visible.
    CCursorCanvas() : m_image(TOOL_CURSOR_SIZE, TOOL_CURSOR_SIZE) {
        m_image.InitAlpha();
        std::fill_n(m_image.GetAlpha(), TOOL_CURSOR_SIZE * TOOL_CURSOR_SIZE, 0);
    }

    // Points outside the canvas are dropped, so the drawing loops need no clipping of their own.
    void Put(int x, int y, Rgb rgb) {
        if (x < 0 || y < 0 || x >= TOOL_CURSOR_SIZE || y >= TOOL_CURSOR_SIZE)
            return;
        m_image.SetRGB(x, y, rgb.r, rgb.g, rgb.b);
        // Without this the new colour would stay invisible, since the canvas starts transparent.
        m_image.SetAlpha(x, y, wxIMAGE_ALPHA_OPAQUE);
    }

    // A template because the arrow, the letters and the symbols are arrays of different heights. x
    // and y give the top left corner; ink colours the 'X' pixels, while '.' is white whatever the
    // ink.
    template <typename Rows>
    void Draw(const Rows& rows, int x, int y, int nScale, Rgb ink) {
        for (size_t row = 0; row < rows.size(); ++row)
            for (size_t col = 0; col < rows[row].size(); ++col) {
                const char ch = rows[row][col];
                // Transparent pattern pixels are skipped, not written, so what was drawn earlier
                // shows through.
                if (ch != 'X' && ch != '.')
                    continue;
                // Each pattern pixel becomes a square of nScale x nScale. At scale 2 with x = 17,
                // column 1 fills x 19 and 20.
                for (int dy = 0; dy < nScale; ++dy)
                    for (int dx = 0; dx < nScale; ++dx)
                        Put(x + int(col) * nScale + dx, y + int(row) * nScale + dy,
                            ch == 'X' ? ink : INK_WHITE);
            }
    }

    // Both corners are included, matching the BADGE_ constants.
    void FillRect(int xLeft, int yTop, int xRight, int yBottom, Rgb rgb) {
        for (int y = yTop; y <= yBottom; ++y)
            for (int x = xLeft; x <= xRight; ++x)
                Put(x, y, rgb);
    }

    // The reference lives only as long as the canvas; a caller that keeps the picture must copy
    // the wxImage.
    wxImage& Image() { return m_image; }

private:
    wxImage m_image;
};

// The result points into the constant table and so stays valid; null means the id has no picture.
const CursorPicture* FindPicture(int nId) {
    const auto* pEnd = std::end(CURSOR_PICTURES);
    const auto* p =
        std::find_if(std::begin(CURSOR_PICTURES), pEnd, [nId](const auto& e) { return e.nId == nId; });
    return p == pEnd ? nullptr : p;
}

void DrawBadgeContent(CCursorCanvas& canvas, const CursorPicture& picture, Rgb ink) {
    // The space inside the one-pixel border: 31 - 13 - 1 = 17 wide and 31 - 14 - 1 = 16 high.
    const int cxInner = BADGE_RIGHT - BADGE_LEFT - 1;
    const int cyInner = BADGE_BOTTOM - BADGE_TOP - 1;
    if (picture.badge == CursorBadge::Letter) {
        // A 5 x 7 glyph at scale 2 takes 10 x 14 pixels. Its left edge is 13 + 1 + (17 - 10) / 2 =
        // 17 and its top 14 + 1 + (16 - 14) / 2 = 16, so it fills x 17..26 and y 16..29, inside
        // the border.
        for (const LetterGlyph& glyph : LETTER_GLYPHS)
            if (glyph.ch == picture.chLetter)
                canvas.Draw(glyph.rows, BADGE_LEFT + 1 + (cxInner - 10) / 2,
                            BADGE_TOP + 1 + (cyInner - 14) / 2, 2, ink);
        return;
    }
    // A 13 x 9 symbol starts at x = 14 + (17 - 13) / 2 = 16 and y = 15 + (16 - 9) / 2 = 18, the
    // half pixel being rounded down.
    for (const BadgeSymbol& symbol : BADGE_SYMBOLS)
        if (symbol.badge == picture.badge)
            canvas.Draw(symbol.rows, BADGE_LEFT + 1 + (cxInner - 13) / 2, BADGE_TOP + 1 + (cyInner - 9) / 2,
                        1, ink);
}

}  // namespace

int ToolCursorId(int nTool, LadderHitKind part) {
    // Pointer mode is settled before the table is searched: the grid pointer over any part of the
    // ladder, the standard cursor outside it.
    if (nTool <= ekNone)
        return part == LadderHitKind::None ? res::IDCUR_STANDARD : res::IDCUR_POINTER_GRID;
    for (const ToolCursorRule& rule : TOOL_CURSOR_RULES) {
        if (rule.nTool != nTool)
            continue;
        if (!ToolActsAt(rule.reach, part))
            return rule.nElsewhere;
        // A tool that reaches both contacts and the coil shows its own letter over a contact only.
        // The timer tool, for example, gives IDCUR_TIMER over a contact, IDCUR_COIL over the coil
        // column and IDCUR_CONTACT_NO over a link.
        return rule.reach == ToolReach::ContactsAndCoil && part == LadderHitKind::Coil ? res::IDCUR_COIL
                                                                                       : rule.nHere;
    }
    return res::IDCUR_STANDARD;  // a value that is no drawing tool
}

// The span refers to a constant array, so callers may keep it.
std::span<const int> ToolCursorIds() {
    return CURSOR_IDS;
}

wxImage ToolCursorImage(int nCursorId) {
    const CursorPicture* pPicture = FindPicture(nCursorId);
    if (!pPicture)
        return wxImage();
    CCursorCanvas canvas;
    const bool bRefused = pPicture->bRefused;
    // The border is a full box in the border colour; the next fill, one pixel smaller on each
    // side, leaves only its edge visible. The order of the two matters.
    canvas.FillRect(BADGE_LEFT, BADGE_TOP, BADGE_RIGHT, BADGE_BOTTOM,
                    bRefused ? INK_REFUSED : INK_BADGE_BORDER);
    canvas.FillRect(BADGE_LEFT + 1, BADGE_TOP + 1, BADGE_RIGHT - 1, BADGE_BOTTOM - 1,
                    bRefused ? INK_REFUSED_FILL : INK_WHITE);
    // Refusal is tested first, so the refused delete cursor has a grey cross, not a red one.
    const Rgb ink = bRefused ? INK_REFUSED : pPicture->badge == CursorBadge::Delete ? INK_DELETE : INK_BLACK;
    DrawBadgeContent(canvas, *pPicture, ink);
    // The strike runs from the badge's lower left corner to its upper right, one pixel per column,
    // over the finished symbol. With i from 0 to 18, it starts at (13, 31), passes (22, 23) at i =
    // 9, where 9 * 17 / 18 is 8, and ends at (31, 14).
    if (bRefused)
        for (int i = 0; i <= BADGE_RIGHT - BADGE_LEFT; ++i)
            canvas.Put(BADGE_LEFT + i,
                       BADGE_BOTTOM - i * (BADGE_BOTTOM - BADGE_TOP) / (BADGE_RIGHT - BADGE_LEFT),
                       INK_STRIKE);
    // The arrow goes on last, so the badge never hides its outline.
    canvas.Draw(ARROW, 0, 0, 1, INK_BLACK);
    wxImage& image = canvas.Image();
    // wxCursor takes its hot spot from these image options, so they must be set before a cursor is
    // made from the picture.
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
    // Returns a wxImage that shares the canvas's reference-counted data, so the picture and its
    // options outlive the canvas.
    return image;
}

const wxCursor& ToolCursor(int nCursorId) {
    // A map keeps its elements in place when others are added, so references handed out earlier
    // stay valid. A container that moves its elements would break them.
    static std::map<int, wxCursor> s_cursors;
    // Unknown ids leave before the cache is touched, so it never holds more entries than there are
    // pictures and never a cursor made from an invalid image.
    if (!FindPicture(nCursorId))
        return wxNullCursor;
    auto it = s_cursors.find(nCursorId);
    if (it == s_cursors.end())
        it = s_cursors.emplace(nCursorId, wxCursor(ToolCursorImage(nCursorId))).first;
    return it->second;
}
