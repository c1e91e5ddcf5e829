// Build-time tool: the pictures of the editor's commands, for its tool bars (and menus).
// The palette speaks the ladder's own language: blue contacts, green coils, boxed function blocks.
#include "command_icons.h"

#include <cmath>
#include <string_view>

#include "../../src/res/command_ids.h"

namespace {

using namespace res;

// Components run red, green, blue. The pictures share these constants, so a change here recolours
// each picture that uses the name.
constexpr PicColour ICON_INK{44, 48, 60};  // outlines, letters, rails
constexpr PicColour ICON_PAPER{255, 255, 255};
constexpr PicColour ICON_PAPER_TEXT{150, 156, 170};
constexpr PicColour ICON_CONTACT{20, 70, 210};
constexpr PicColour ICON_COIL{0, 135, 45};
constexpr PicColour ICON_RUNG{165, 170, 182};    // the rungs around a row or link tool
constexpr PicColour ICON_BLOCK{255, 236, 170};   // the basic function blocks
constexpr PicColour ICON_ANALOG{214, 226, 255};  // the blocks of 300-line programs
constexpr PicColour ICON_COMMENT{130, 115, 2};   // as comment rows are written
constexpr PicColour ICON_COMMENT_FILL{255, 248, 214};
constexpr PicColour ICON_ARROW{30, 105, 205};
constexpr PicColour ICON_GO{30, 160, 60};
constexpr PicColour ICON_GO_DARK{15, 105, 40};
constexpr PicColour ICON_STOP{220, 45, 45};
constexpr PicColour ICON_STOP_DARK{150, 20, 20};
constexpr PicColour ICON_DEVICE{212, 216, 222};  // the relay's grey housing
constexpr PicColour ICON_LCD{140, 200, 165};
constexpr PicColour ICON_GLASS{205, 228, 255};
constexpr PicColour ICON_FOLDER{240, 196, 80};
constexpr PicColour ICON_FOLDER_DARK{200, 150, 40};
constexpr PicColour ICON_METAL{110, 118, 134};
constexpr PicColour ICON_GOLD{225, 180, 50};

// --- shared parts -------------------------------------------------------------------------------

// A sheet of paper with its top right corner folded over.
void Page(CPicCanvas& c, int x, int y, int w, int h, int nFold) {
    // Edges are the centres of the outermost pixels, and the fill reaches half a pixel further to
    // cover them whole. For x=3, y=1, w=10, h=14, nFold=3, l is 3 and r is 12; the fill spans 2.5
    // to 12.5, its corner cut from (9.5, 0.5) to (12.5, 3.5).
    const double l = x, t = y, r = x + w - 1, b = y + h - 1;
    c.Polygon({{l - 0.5, t - 0.5},
               {r - nFold + 0.5, t - 0.5},
               {r + 0.5, t + nFold - 0.5},
               {r + 0.5, b + 0.5},
               {l - 0.5, b + 0.5}},
              ICON_PAPER);
    // The outline is left open between the two ends of the fold; the next two calls add the flap's
    // inner edges and the diagonal crease.
    c.Lines({{r - nFold, t}, {l, t}, {l, b}, {r, b}, {r, t + nFold}}, 1, ICON_INK);
    c.Lines({{r - nFold, t}, {r - nFold, t + nFold}, {r, t + nFold}}, 1, ICON_INK);
    c.Line({r - nFold, t}, {r, t + nFold}, 1, ICON_INK);
}

void PageText(CPicCanvas& c, int x, int y, int w, int nLines) {
    // Text lines take every second row, and each odd one is two pixels shorter for a ragged edge:
    // w=5 with four lines gives widths 5, 3, 5, 3.
    for (int i = 0; i < nLines; ++i)
        c.FillRect(x, y + 2 * i, i % 2 ? w - 2 : w, 1, ICON_PAPER_TEXT);
}

// The relay as it sits on the rail: a grey housing with its display and keys, nTop its top row.
void Relay(CPicCanvas& c, int nTop) {
    // The height follows from nTop so that the housing ends on row 14 wherever it starts: nTop=8
    // gives rows 8 to 14.
    c.BoxRect(1, nTop, 14, 15 - nTop, ICON_INK, ICON_DEVICE);
    c.BoxRect(3, nTop + 2, 6, 3, ICON_INK, ICON_LCD);
    c.FillRect(11, nTop + 2, 2, 1, ICON_INK);
    c.FillRect(11, nTop + 4, 2, 1, ICON_INK);
}

// An arrow with a straight shaft and a triangular head at its end, for vertical moves.
void ArrowDown(CPicCanvas& c, int nTop, int nTip, PicColour col) {
    // nTip is the last row the arrow reaches. For rows 0 to 7 the shaft fills 0 to 3 and the head
    // 3 to 7; the shared row leaves no gap between them.
    c.FillRect(6, nTop, 3, nTip - nTop - 3, col);
    c.Polygon({{2.5, nTip - 4.5}, {12.5, nTip - 4.5}, {7.5, nTip + 0.5}}, col);
}

void ArrowUp(CPicCanvas& c, int nTip, int nBottom, PicColour col) {
    c.Polygon({{2.5, nTip + 4.5}, {12.5, nTip + 4.5}, {7.5, nTip - 0.5}}, col);
    // nBottom is the shaft's last row, included: nTip=0 and nBottom=7 put the head on rows 0 to 4
    // and the shaft on 5 to 7.
    c.FillRect(6, nTip + 5, 3, nBottom - nTip - 4, col);
}

void Magnifier(CPicCanvas& c, PicPoint centre, double dRadius, double dHandle) {
    c.Disc(centre, dRadius, ICON_GLASS);
    c.Ring(centre, dRadius, 1.4, ICON_INK);
    // The factor is slightly more than the sine of 45 degrees (0.707), so the handle starts on the
    // rim at the lower right. dHandle is its extent along each axis, not its length: radius 4.2
    // and handle 4.6 around (6, 6) run from about 9.02 to 13.62.
    const double d = dRadius * 0.72;
    c.Line({centre.x + d, centre.y + d}, {centre.x + d + dHandle, centre.y + d + dHandle}, 2.4, ICON_INK);
}

// A curved arrow that leaves to the left over the top and comes back below: undo (redo is its mirror).
void CurvedArrow(CPicCanvas& c) {
    // An end angle above 360 lets the arc pass through zero: 270 to 450 is the right half of the
    // circle. Its ends lie at y 4.5, the height of the arrow head's tip, and y 13.5, where the
    // tail line runs.
    c.Arc({8.5, 9}, 4.5, 2, 270, 450, ICON_ARROW);
    c.Line({8.5, 13.5}, {4, 13.5}, 2, ICON_ARROW, false);
    c.Polygon({{1, 4.5}, {7, 0}, {7, 9}}, ICON_ARROW);
}

// --- the palette --------------------------------------------------------------------------------

// A contact "-| |-" with the letter of its element between the bars.
void Contact(CPicCanvas& c, std::string_view strLetter) {
    // The wires run on row 8, the middle of the bars' rows 3 to 13. Coil uses the same row, so
    // contacts and coils line up side by side. Columns 4 to 10 stay free for the letter.
    c.FillRect(0, 8, 3, 1, ICON_CONTACT);
    c.FillRect(12, 8, 3, 1, ICON_CONTACT);
    c.FillRect(3, 3, 1, 11, ICON_CONTACT);
    c.FillRect(11, 3, 1, 11, ICON_CONTACT);
    c.Text(5, 5, strLetter, ICON_INK);
}

// A coil "-( )-" with its letter inside.
void Coil(CPicCanvas& c, std::string_view strLetter) {
    // Each arc reaches 62 degrees to either side of the horizontal, around 180 and around 360.
    // That leaves gaps of 56 degrees at top and bottom, which make two brackets out of one circle.
    c.Arc({7, 8}, 5.8, 1.4, 118, 242, ICON_COIL);
    c.Arc({7, 8}, 5.8, 1.4, 298, 422, ICON_COIL);
    c.FillRect(0, 8, 1, 1, ICON_COIL);
    c.FillRect(14, 8, 1, 1, ICON_COIL);
    c.Text(5, 5, strLetter, ICON_INK);
}

// A function block: a box with the block's one or two letters.
void Block(CPicCanvas& c, std::string_view strLetters, PicColour fill) {
    c.BoxRect(0, 2, 15, 13, ICON_INK, fill);
    // Centres the text in the 15-pixel box; an odd remainder puts the spare pixel on the right. A
    // text 12 pixels wide would start at column 1 and leave 2 columns after it.
    c.Text((15 - CPicCanvas::TextWidth(strLetters)) / 2, 5, strLetters, ICON_INK);
}

// To be called before the tool's own strokes, which are painted over the grey lines.
void Rungs(CPicCanvas& c, int yTop, int yBottom) {
    c.FillRect(0, yTop, 15, 1, ICON_RUNG);
    c.FillRect(0, yBottom, 15, 1, ICON_RUNG);
}

// --- the pictures -------------------------------------------------------------------------------

void DrawNew(CPicCanvas& c) {
    Page(c, 3, 1, 10, 14, 3);
}

void DrawOpen(CPicCanvas& c) {
    c.BoxRect(1, 2, 6, 3, ICON_INK, ICON_FOLDER_DARK);
    c.BoxRect(1, 4, 12, 10, ICON_INK, ICON_FOLDER_DARK);
    c.Polygon({{3.5, 6.5}, {15.5, 6.5}, {12.5, 13.5}, {0.5, 13.5}}, ICON_FOLDER);
    c.Lines({{4, 7}, {15, 7}, {12, 13}, {1, 13}, {4, 7}}, 1, ICON_INK);
}

void DrawSave(CPicCanvas& c) {
    c.BoxRect(1, 1, 14, 14, ICON_INK, {50, 90, 180});
    c.BoxRect(3, 1, 10, 6, ICON_INK, ICON_PAPER);
    c.FillRect(4, 3, 8, 1, ICON_PAPER_TEXT);
    c.BoxRect(4, 9, 8, 6, ICON_INK, {200, 204, 214});
    c.FillRect(9, 10, 2, 4, {50, 90, 180});
}

void DrawPrint(CPicCanvas& c) {
    // Painting order makes the depth: the printer's body covers the lower edge of the blank sheet,
    // then the printed sheet is laid over the body.
    c.BoxRect(4, 1, 8, 6, ICON_INK, ICON_PAPER);
    c.BoxRect(1, 6, 14, 6, ICON_INK, {180, 186, 196});
    c.FillRect(12, 8, 1, 1, ICON_GO);
    c.BoxRect(4, 10, 8, 5, ICON_INK, ICON_PAPER);
    c.FillRect(5, 12, 6, 1, ICON_PAPER_TEXT);
}

void DrawPreview(CPicCanvas& c) {
    Page(c, 1, 1, 10, 14, 3);
    PageText(c, 3, 5, 5, 4);
    Magnifier(c, {9.5, 9.5}, 3, 3.2);
}

void DrawUndo(CPicCanvas& c) {
    CurvedArrow(c);
}

void DrawRedo(CPicCanvas& c) {
    // Mirroring is a state of the canvas, so it is switched off again after the arrow; otherwise
    // whatever is drawn next on this canvas would be flipped too.
    c.SetMirrored(true);
    CurvedArrow(c);
    c.SetMirrored(false);
}

void DrawCutLines(CPicCanvas& c) {
    c.Line({5.5, 9.5}, {10.5, 0.5}, 1.5, ICON_METAL);
    c.Line({9.5, 9.5}, {4.5, 0.5}, 1.5, ICON_METAL);
    // The handles and the pivot come after the blades to cover the blades' lower ends and their
    // crossing.
    c.Ring({4.5, 12}, 2.3, 1.4, ICON_STOP);
    c.Ring({10.5, 12}, 2.3, 1.4, ICON_STOP);
    c.Disc({7.5, 6.8}, 0.9, ICON_INK);
}

void DrawCopyLines(CPicCanvas& c) {
    Page(c, 1, 1, 9, 10, 2);
    PageText(c, 3, 4, 4, 3);
    // The second page is opaque, so drawing it later puts it in front and hides the lower right
    // part of the first.
    Page(c, 6, 5, 9, 10, 2);
    PageText(c, 8, 8, 5, 3);
}

void DrawPasteLines(CPicCanvas& c) {
    c.BoxRect(1, 2, 11, 13, ICON_INK, {196, 146, 78});
    c.BoxRect(4, 1, 5, 3, ICON_INK, {200, 204, 214});
    Page(c, 6, 6, 9, 10, 2);
    PageText(c, 8, 9, 5, 3);
}

void DrawFind(CPicCanvas& c) {
    Magnifier(c, {6, 6}, 4.2, 4.6);
}

// A plug with its cable going into the relay's socket.
void DrawConnect(CPicCanvas& c) {
    c.FillRect(0, 7, 2, 2, ICON_INK);
    c.BoxRect(2, 4, 5, 8, ICON_INK, ICON_METAL);
    // The pins fill columns 7 to 9, exactly the space between the plug (2 to 6) and the socket (10
    // to 13). Moving either box means resizing the pins.
    c.FillRect(7, 5, 3, 2, ICON_GOLD);
    c.FillRect(7, 9, 3, 2, ICON_GOLD);
    c.BoxRect(10, 3, 4, 10, ICON_INK, ICON_METAL);
    c.FillRect(14, 7, 2, 2, ICON_INK);
}

void DrawWriteProgram(CPicCanvas& c) {
    // The arrow ends on row 7 and the relay starts on row 8, so they touch without overlapping.
    // DrawReadProgram keeps the same split with the arrow reversed.
    ArrowDown(c, 0, 7, ICON_ARROW);
    Relay(c, 8);
}

void DrawReadProgram(CPicCanvas& c) {
    ArrowUp(c, 0, 7, ICON_ARROW);
    Relay(c, 8);
}

void DrawCompare(CPicCanvas& c) {
    Page(c, 0, 1, 6, 14, 2);
    Page(c, 10, 1, 6, 14, 2);
    // Columns 6 to 9 are the gap between the pages. The arrows come after the pages because each
    // tip reaches half a pixel past the gap, onto a page's edge.
    c.FillRect(6, 5, 3, 1, ICON_ARROW);
    c.Polygon({{8.5, 3}, {10.5, 5}, {8.5, 7}}, ICON_ARROW);
    c.FillRect(7, 10, 3, 1, ICON_ARROW);
    c.Polygon({{7.5, 8}, {5.5, 10}, {7.5, 12}}, ICON_ARROW);
}

void DrawRun(CPicCanvas& c) {
    // The dark triangle is drawn first and the smaller bright one inside it, so what remains
    // visible of the dark one is the border.
    c.Polygon({{3, 1}, {14, 8}, {3, 15}}, ICON_GO_DARK);
    c.Polygon({{4.2, 3.2}, {12, 8}, {4.2, 12.8}}, ICON_GO);
}

void DrawStop(CPicCanvas& c) {
    c.BoxRect(3, 3, 10, 10, ICON_STOP_DARK, ICON_STOP);
}

// An eye: the device is watched live.
void DrawMonitor(CPicCanvas& c) {
    // A point is in the lens when it lies in both of two equal circles, centred 7 above and 7
    // below y=7.5. Radius 9.8 gives an eye from y 4.7 to 10.3 with corners near x 0.6 and 14.4.
    // The radius is captured by value because the returned lambda outlives this call.
    auto lens = [](double dRadius) {
        return [dRadius](double x, double y) {
            return std::hypot(x - 7.5, y - 14.5) <= dRadius && std::hypot(x - 7.5, y - 0.5) <= dRadius;
        };
    };
    c.FillWhere({0, 2}, {15, 13}, lens(9.8), ICON_INK);
    // The same shape with a smaller radius leaves a rim of ink, wider at the corners than at the
    // lids.
    c.FillWhere({0, 2}, {15, 13}, lens(8.7), ICON_PAPER);
    c.Disc({7.5, 7.5}, 2.9, ICON_ARROW);
    c.Disc({7.5, 7.5}, 1.3, ICON_INK);
}

// The program runs on the PC: a screen showing "play".
void DrawSimulation(CPicCanvas& c) {
    c.BoxRect(0, 1, 16, 11, ICON_INK, ICON_GLASS);
    c.Polygon({{5.5, 3.5}, {11, 6.5}, {5.5, 9.5}}, ICON_GO);
    c.FillRect(6, 12, 4, 2, ICON_INK);
    c.FillRect(3, 14, 10, 1, ICON_INK);
}

void DrawPause(CPicCanvas& c) {
    c.BoxRect(3, 2, 4, 12, ICON_INK, {90, 140, 220});
    c.BoxRect(9, 2, 4, 12, ICON_INK, {90, 140, 220});
}

// Everything hangs on the wire's row y and reaches about two rows to each side: y=4 and y=11 take
// rows 2 to 6 and 9 to 13, so the two rungs stay apart. Columns 0 and 15 are left to the rails.
void LadderRung(CPicCanvas& c, int y) {
    c.FillRect(1, y, 3, 1, ICON_CONTACT);
    c.FillRect(4, y - 2, 1, 5, ICON_CONTACT);
    c.FillRect(6, y - 2, 1, 5, ICON_CONTACT);
    c.FillRect(7, y, 2, 1, ICON_CONTACT);
    c.Arc({11, double(y)}, 2.4, 1, 120, 240, ICON_COIL);
    c.Arc({11, double(y)}, 2.4, 1, 300, 420, ICON_COIL);
    c.FillRect(14, y, 1, 1, ICON_COIL);
}

void DrawLadderMode(CPicCanvas& c) {
    c.FillRect(0, 1, 1, 14, ICON_INK);
    c.FillRect(15, 1, 1, 14, ICON_INK);
    LadderRung(c, 4);
    LadderRung(c, 11);
}

void DrawPanelMode(CPicCanvas& c) {
    c.BoxRect(0, 1, 16, 14, ICON_INK, ICON_DEVICE);
    c.BoxRect(2, 3, 12, 6, ICON_INK, ICON_LCD);
    c.FillRect(4, 5, 6, 1, ICON_INK);
    c.FillRect(4, 7, 4, 1, ICON_INK);
    for (int x : {2, 6, 10})
        c.FillRect(x, 11, 3, 2, ICON_METAL);
}

void DrawHelpTopic(CPicCanvas& c) {
    c.Disc({7.5, 7.5}, 7.4, ICON_ARROW);
    c.Text(5, 4, "?", ICON_PAPER);
    c.FillRect(7, 10, 1, 1, ICON_PAPER);
}

void DrawToolLine(CPicCanvas& c) {
    c.FillRect(0, 7, 15, 2, ICON_CONTACT);
}

void DrawToolVLink(CPicCanvas& c) {
    Rungs(c, 3, 12);
    // The blue path enters on the upper rung from the left, goes down columns 6 to 8 and leaves on
    // the lower rung to the right. Grey stays visible at the upper right and lower left, where the
    // link does not run.
    c.FillRect(0, 3, 7, 1, ICON_CONTACT);
    c.FillRect(8, 12, 7, 1, ICON_CONTACT);
    c.FillRect(6, 3, 3, 10, ICON_CONTACT);
}

void DrawToolDelete(CPicCanvas& c) {
    c.Line({3, 3}, {12, 12}, 2.4, ICON_STOP);
    c.Line({12, 3}, {3, 12}, 2.4, ICON_STOP);
}

void DrawToolInsertLine(CPicCanvas& c) {
    Rungs(c, 1, 14);
    // The two bars cross at (7, 7) and form a plus sign between the rungs, clear of both.
    c.FillRect(3, 6, 9, 3, ICON_GO);
    c.FillRect(6, 3, 3, 9, ICON_GO);
}

void DrawToolCommentRow(CPicCanvas& c) {
    c.BoxRect(0, 3, 15, 10, ICON_COMMENT, ICON_COMMENT_FILL);
    c.FillRect(2, 6, 11, 1, ICON_COMMENT);
    c.FillRect(2, 9, 7, 1, ICON_COMMENT);
}

// The letter is a template argument so that each instance is a function taking just the canvas,
// like the other Draw functions, and can stand in the table as it is.
template <char L>
void DrawContactOf(CPicCanvas& c) {
    constexpr char sz[] = {L, 0};
    Contact(c, sz);
}

template <char L>
void DrawCoilOf(CPicCanvas& c) {
    constexpr char sz[] = {L, 0};
    Coil(c, sz);
}

template <char L>
void DrawBlockOf(CPicCanvas& c) {
    constexpr char sz[] = {L, 0};
    Block(c, sz, ICON_BLOCK);
}

// The blocks that only 300-line programs have are told apart by their fill.
template <char L1, char L2 = 0>
void DrawLongBlockOf(CPicCanvas& c) {
    // With the default L2 the array holds 'S', 0, 0. The view made from it ends at the first zero,
    // so Block measures and centres one letter, not two.
    constexpr char sz[] = {L1, L2, 0};
    Block(c, sz, ICON_ANALOG);
}

// Ties each command to its drawing function; a new picture needs a row here. Keep the command ids
// unique, since FindCommandIcon returns the first match and a later row with the same id would not
// be found.
constexpr CommandIcon COMMAND_ICONS[] = {
    {ID_FILE_NEW, DrawNew},
    {ID_FILE_OPEN, DrawOpen},
    {ID_FILE_SAVE, DrawSave},
    {ID_FILE_PRINT, DrawPrint},
    {ID_FILE_PRINT_PREVIEW, DrawPreview},
    {ID_EDIT_UNDO, DrawUndo},
    {ID_EDIT_REDO, DrawRedo},
    {ID_CUT_LINES, DrawCutLines},
    {ID_COPY_LINES, DrawCopyLines},
    {ID_PASTE_LINES, DrawPasteLines},
    {ID_EDIT_FIND, DrawFind},
    {ID_CONNECT, DrawConnect},
    {ID_WRITE_PROGRAM, DrawWriteProgram},
    {ID_READ_PROGRAM, DrawReadProgram},
    {ID_COMPARE_WITH_DEVICE, DrawCompare},
    {ID_RUN, DrawRun},
    {ID_STOP_DEVICE, DrawStop},
    {ID_MONITOR, DrawMonitor},
    {ID_SIMULATION, DrawSimulation},
    {ID_PAUSE_SIMULATION, DrawPause},
    {ID_LADDER_MODE, DrawLadderMode},
    {ID_PANEL_MODE, DrawPanelMode},
    {ID_HELP_TOPIC, DrawHelpTopic},
    {ID_TOOL_INPUT, DrawContactOf<'I'>},
    {ID_TOOL_EXP_INPUT, DrawContactOf<'X'>},
    {ID_TOOL_Z_INPUT, DrawContactOf<'Z'>},
    {ID_TOOL_EDGE, DrawContactOf<'D'>},
    {ID_TOOL_LINE, DrawToolLine},
    {ID_TOOL_V_LINK, DrawToolVLink},
    {ID_TOOL_DELETE, DrawToolDelete},
    {ID_TOOL_INSERT_LINE, DrawToolInsertLine},
    {ID_TOOL_COMMENT_ROW, DrawToolCommentRow},
    {ID_TOOL_OUTPUT, DrawCoilOf<'Q'>},
    {ID_TOOL_EXP_OUTPUT, DrawCoilOf<'Y'>},
    {ID_TOOL_MARKER, DrawCoilOf<'M'>},
    {ID_TOOL_N_MARKER, DrawCoilOf<'N'>},
    {ID_TOOL_TIMER, DrawBlockOf<'T'>},
    {ID_TOOL_COUNTER, DrawBlockOf<'C'>},
    {ID_TOOL_RTC, DrawBlockOf<'R'>},
    {ID_TOOL_ANALOG_COMPARE, DrawBlockOf<'G'>},
    {ID_TOOL_TEXT_SCREEN, DrawBlockOf<'H'>},
    {ID_TOOL_PWM, DrawBlockOf<'P'>},
    {ID_TOOL_LINK, DrawBlockOf<'L'>},
    {ID_TOOL_SHIFT, DrawLongBlockOf<'S'>},
    {ID_TOOL_AS, DrawLongBlockOf<'A', 'S'>},
    {ID_TOOL_MD, DrawLongBlockOf<'M', 'D'>},
    {ID_TOOL_PI, DrawLongBlockOf<'P', 'I'>},
    {ID_TOOL_MX, DrawLongBlockOf<'M', 'X'>},
    {ID_TOOL_AR, DrawLongBlockOf<'A', 'R'>},
    {ID_TOOL_DR, DrawLongBlockOf<'D', 'R'>},
    {ID_TOOL_MU, DrawLongBlockOf<'M', 'U'>},
};

}  // namespace

// The span refers to the static table, so it stays valid for the whole run and needs no freeing.
std::span<const CommandIcon> CommandIcons() {
    return COMMAND_ICONS;
}

// Scans the table from the start, which is enough for its few dozen rows. A command without a
// picture gives nullptr, so callers have to test the result; a found entry points into the static
// table and must not be freed.
const CommandIcon* FindCommandIcon(int nCommand) {
    for (const CommandIcon& icon : COMMAND_ICONS)
        if (icon.nCommand == nCommand)
            return &icon;
    return nullptr;
}
