// Comments, data registers and text screens: the text-screen editor.
#include "tables/hmi_screen_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include <wx/xrc/xmlres.h>

#include <cstring>
#include <map>
#include <tuple>

#include "analog/analog_gain_dlg.h"
#include "core/message_dlg.h"
#include "core/rh5ladder_app.h"
#include "core/rh5ladder_view.h"
#include "editor/tool_cursors.h"
#include "panel/lcd_builtin_glyphs.h"
#include "platform/res_archive.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "res/screen_field_ids.h"
#include "res/string_ids.h"
#include "res/view_input_ids.h"
#include "tables/lcd_glyph_dlg.h"
#include "tables/name_dlg.h"

namespace {

// 64 cells in rows of 16 make 4 LCD rows; cell numbers run left to right, then down.
constexpr int COLS = 16;
constexpr int CELLS = 64;
constexpr int LCD_AREA_BOTTOM = 200;  // presses above hit the LCD, the others the palette
constexpr int CHAR_PALETTE_ROW = 36;
constexpr int GLYPH_PALETTE_ROW = 20;
// The glyph pictures of the resource library are 8 wide where the layout counts a cell of 10, so a
// stretched picture keeps its letters' width in proportion.
constexpr int PICTURE_W = 8;
// A character entry 13 wide gets a picture 13 * 8 / 10 = 10 wide, one 10 wide gets 8, the same
// widths the two layouts give their LCD pictures.
constexpr int LAYOUT_CELL_W = 10;
// A double-width glyph is 16 x 16 dots, one bit per dot, so 32 bytes.
constexpr int PAIR_DOTS = 16;
constexpr int GAP = 10;

// The painted parts of one layout.
struct ScreenLayout {
    // All positions are client coordinates of the dialog, which paints the LCD and the palettes
    // itself.
    wxPoint ptCell;    // LCD cell 0
    wxSize sizePitch;  // from one LCD cell to the next
    wxSize sizeCell;
    wxSize sizePicture;  // a glyph picture stretched to this at the cell's corner
    wxSize sizePair;     // a double-width glyph over two cells
    wxPoint ptPairDots;
    int nBarTop;  // the cursor bar below the cell's top
    wxSize sizeBar;
    wxPoint ptChars;  // character palette entry 0
    wxSize sizeCharsPitch;
    wxSize sizeCharEntry;
    wxPoint ptGlyphs;  // glyph palette entry 0
    int nGlyphsPitch;
    wxSize sizeGlyphEntry;
    wxPoint ptGlyphDots;
    int nControlsLeft;  // the panel of controls right of the palettes
};
// Both layouts must keep the LCD above LCD_AREA_BOTTOM and the palettes below it, as the mouse
// code splits there. Here the last LCD row starts at 55 + 3 * 27 = 136 and ends before 160, and
// the palettes start at 345. The rows must also end left of nControlsLeft: 36 characters reach 30
// + 35 * 16 + 13 = 603, short of 620.
const ScreenLayout LARGE{{30, 55},  {16, 27}, {13, 23}, {10, 23},  {29, 23}, {7, 3},   21,     {13, 2},
                         {30, 345}, {16, 23}, {13, 20}, {50, 355}, 24,       {20, 20}, {2, 2}, 620};
const ScreenLayout SMALL{{25, 55},  {12, 20}, {10, 18}, {8, 18},   {20, 18}, {2, 0},   16,     {8, 2},
                         {30, 310}, {12, 19}, {10, 16}, {30, 310}, 22,       {20, 18}, {2, 1}, 475};

// Glyph pictures stretched to a size, made once each.
const wxBitmap& StretchedGlyph(LcdGlyph nGlyph, wxSize size) {
    // Painting runs at each blink, so scaling every time would be wasteful. Map nodes stay put on
    // insertion, so a returned reference stays valid while further pictures are added.
    static std::map<std::tuple<LcdGlyph, int, int>, wxBitmap> s_bitmaps;
    const auto key = std::make_tuple(nGlyph, size.x, size.y);
    auto it = s_bitmaps.find(key);
    if (it == s_bitmaps.end()) {
        wxBitmap bitmap = CResLibrary::Get().GetBitmap(unsigned(nGlyph));
        // A picture that failed to load is cached as it is, so it is not looked up again; callers
        // must test IsOk before drawing. Nearest-neighbour scaling keeps the dots hard-edged.
        if (bitmap.IsOk() && bitmap.GetSize() != size)
            bitmap = wxBitmap(bitmap.ConvertToImage().Scale(size.x, size.y, wxIMAGE_QUALITY_NEAREST));
        it = s_bitmaps.emplace(key, bitmap).first;
    }
    return it->second;
}

}  // namespace

CHmiScreenDlg::CHmiScreenDlg(CRH5LADDERView& view) : m_view(view) {}

CHmiScreenDlg::~CHmiScreenDlg() {
    m_timer.Stop();
}

// Brings up the window in a fixed order: controls, model, geometry, field lists, then event
// handlers. The handlers come last because they use the model and the lists, and because filling
// the controls must not set them off. On false the dialog is not usable, as the model may not
// exist.
bool CHmiScreenDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_TEXT_SCREENS)))
        return false;
    m_pTabs = dynamic_cast<wxNotebook*>(FindWindow(res::IDC_SCREEN_TABS));
    m_pInUse = dynamic_cast<wxCheckBox*>(FindWindow(res::IDC_SCREEN_IN_USE));
    m_pPhoneBox = dynamic_cast<wxTextCtrl*>(FindWindow(res::IDC_PHONE_TEXT));
    wxWindow* pControls = FindWindow("controls");
    if (!m_pTabs || !m_pInUse || !m_pPhoneBox || !pControls)
        return false;

    // LcdCellRect and PaletteEntryRect choose their layout by this flag, so it must be set before
    // any size below is worked out.
    m_bLargeFonts = m_view.m_bLargeFonts != 0;
    m_bGlyphFont = g_pGlyphFontFile != nullptr;
    // The dialog edits this model; the view gets the result only when OnOK calls Store.
    m_pModel = std::make_unique<CTextScreenEditModel>(
        m_view, UsesNewGlyphSet(m_view.m_bOnline != 0, m_view.m_fFirmwareVersion, m_view.m_szHeader),
        m_view.m_nLcdLanguageExt);
    m_pModel->Load();

    // Without the glyph font the glyph palettes have nothing to show. The user-glyph palette is offered
    // on every system: the glyph dialog converts typed text itself.
    FindWindow(res::IDC_PALETTE_BUILTIN)->Enable(m_bGlyphFont);
    FindWindow(res::IDC_PALETTE_USER)->Enable(m_bGlyphFont);
    // The panel keeps room for the user-glyph button, which only its palette shows.
    const wxSize sizeControls = pControls->GetBestSize();
    FindWindow(res::IDC_SCREEN_SPARE)->Hide();
    FindWindow(res::IDC_USER_GLYPHS)->Hide();

    const ScreenLayout& lay = m_bLargeFonts ? LARGE : SMALL;
    // The pages are empty 1 x 1 panels: only the tabs are wanted, and the one LCD below them shows
    // the chosen screen. Labels count from 1 in hexadecimal, so index 0 is H01 and index 30 is
    // H1F.
    for (int s = 0; s < TEXT_SCREENS; ++s)
        m_pTabs->AddPage(new wxPanel(m_pTabs, wxID_ANY, wxDefaultPosition, wxSize(1, 1)),
                         wxString::Format("H%.2X", s + 1));
    // The tab strip runs over the LCD and the room beside it up to the controls, so that a good part
    // of the 31 screens' tabs is in view at a time; the strip scrolls to the rest.
    m_pTabs->SetSize(GAP, 8, lay.nControlsLeft - 2 * GAP, LcdCellRect(0).GetTop() - 14);
    pControls->SetSize(lay.nControlsLeft, 8, sizeControls.x, sizeControls.y);
    // The window is sized once for the taller palette, so changing palettes needs no resize. Five
    // glyph rows end at 355 + 5 * 24 = 475 in the large layout and at 310 + 5 * 22 = 420 in the
    // small one.
    const int nPaletteBottom = std::max(PaletteEntryRect(CHAR_PALETTE_ENTRIES - 1).GetBottom(),
                                        lay.ptGlyphs.y + 5 * lay.nGlyphsPitch);
    SetClientSize(lay.nControlsLeft + sizeControls.x + GAP,
                  std::max(nPaletteBottom, sizeControls.y + 8) + GAP);

    m_pInUse->SetValue(m_pModel->m_inUse[0] != 0);
    FindWindow(res::IDC_PHONE_ROW)->Enable(m_pModel->PhoneRowAllowed());
    // The used blocks and the labels go into every field list, so both must be ready before
    // FillFieldLists.
    m_used = CollectUsedBlocks(m_view);
    m_labels = LoadFieldListLabels();
    FillFieldLists();

    // wxAutoBufferedPaintDC requires this style; with it the system erases nothing, and OnPaint
    // has to clear the background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CHmiScreenDlg::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CHmiScreenDlg::OnMouse, this);
    Bind(wxEVT_MOTION, &CHmiScreenDlg::OnMouse, this);
    // The hook sees a key before the focused control does, so typing reaches the LCD even while a
    // tab, list or button has the focus.
    Bind(wxEVT_CHAR_HOOK, &CHmiScreenDlg::OnCharHook, this);
    // The close is vetoed where possible, and OnCancel alone decides whether the dialog ends,
    // since the user may still choose to stay.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        if (event.CanVeto())
            event.Veto();
        OnCancel();
    });
    // Bound after the pages were added, so adding them cannot run OnTabChange. Notebook events
    // travel up from child windows, hence the test for the source.
    m_pTabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        if (event.GetEventObject() == m_pTabs)
            OnTabChange(event.GetSelection());
    });
    m_pInUse->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { StoreInUse(); });
    const std::pair<int, PaletteKind> radios[] = {{res::IDC_PALETTE_CHARS, PaletteKind::DeviceChars},
                                                  {res::IDC_PALETTE_BUILTIN, PaletteKind::BuiltinGlyphs},
                                                  {res::IDC_PALETTE_USER, PaletteKind::UserGlyphs}};
    // The init capture copies the value because C++17 does not let a lambda capture a structured
    // binding directly.
    for (auto [nId, kind] : radios)
        Bind(
            wxEVT_RADIOBUTTON, [this, kind = kind](wxCommandEvent&) { OnPaletteChange(kind); }, nId);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnPhoneRow(); }, res::IDC_PHONE_ROW);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnClearScreen(); }, res::IDC_CLEAR_SCREEN);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnUserGlyphs(); }, res::IDC_USER_GLYPHS);
    // The gain and offset dialog stores its own records; the screens use nothing it returns. It sits
    // over this dialog so that the window manager keeps it in front.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            CAnalogGainDlg dlg(&m_view);
            dlg.DoModal(this);
        },
        res::IDC_ANALOG_GAIN);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);
    // Text over the limit is replaced by m_strPhone. ChangeValue sends no text event, so the
    // handler does not call itself, but it moves the insertion point, which is therefore set back
    // to the end.
    m_pPhoneBox->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        const wxString strText = m_pPhoneBox->GetValue();
        if (strText.length() <= PHONE_BOX_MAX) {
            m_strPhone = strText;
            return;
        }
        m_pPhoneBox->ChangeValue(m_strPhone);
        m_pPhoneBox->SetInsertionPointEnd();
    });
    // The keys of m_lists are the control ids, put there by FillFieldLists; run before it, this
    // loop would bind nothing.
    for (const auto& [nId, entries] : m_lists)
        Bind(
            wxEVT_CHOICE,
            [this, nId = nId](wxCommandEvent& event) { OnFieldList(nId, event.GetSelection()); }, nId);
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent& event) { OnAnalogKind(event.GetSelection()); },
        res::IDC_FIELDS_ANALOG_KIND);
    // Another register number offers the forms afresh, so the form already shown can be chosen for it.
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { ShowListBlank(int(FieldList::DataReg)); },
        res::IDC_FIELDS_DR_NUMBER);

    m_nBarBitmap = LCD_BITMAP_UNDERLINE;
    // The timer is its own event handler here, so no timer id is needed on the dialog.
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { OnTimer(); });
    m_timer.Start(BLINK_MS);
    return true;
}

// The id serves both as FieldList value and as control id. The control's items are appended in the
// order of m_lists, so a selection index is also an index into the stored entries; keep the two in
// step.
void CHmiScreenDlg::FillList(int nListId) {
    const int nDataReg = 1;  // the form list's texts do not depend on the number
    m_lists[nListId] = FieldListEntries(FieldList(nListId), m_used, m_labels, m_analog, nDataReg);
    if (auto* pChoice = dynamic_cast<wxChoice*>(FindWindow(nListId))) {
        pChoice->Clear();
        for (const FieldListEntry& e : m_lists[nListId])
            pChoice->Append(wxString::FromUTF8(e.strText));
    }
    ShowListBlank(nListId);
}

// The last entry is the blank one, so of 12 entries index 11 is shown. An empty list gives -1,
// which is wxNOT_FOUND and selects nothing. Noting the blank in m_chosen lets OnFieldList accept
// any other entry next; SetSelection sends no event, so nothing is inserted.
void CHmiScreenDlg::ShowListBlank(int nListId) {
    const int nBlank = int(m_lists[nListId].size()) - 1;
    m_chosen[nListId] = nBlank;
    if (auto* pChoice = dynamic_cast<wxChoice*>(FindWindow(nListId)))
        pChoice->SetSelection(nBlank);
}

void CHmiScreenDlg::FillFieldLists() {
    for (FieldList list : {FieldList::T, FieldList::C, FieldList::R, FieldList::G, FieldList::I, FieldList::M,
                           FieldList::X, FieldList::Z, FieldList::DataReg, FieldList::Analog})
        FillList(int(list));
    // The first item stands for A, as OnAnalogKind reads it.
    if (auto* pKind = dynamic_cast<wxChoice*>(FindWindow(res::IDC_FIELDS_ANALOG_KIND)))
        pKind->SetSelection(0);
}

// Any index but 1 and 2 means A, no selection included. The kind must be set before the refill,
// which reads it and leaves the list on its blank entry.
void CHmiScreenDlg::OnAnalogKind(int nKind) {
    m_analog = nKind == 1 ? AnalogKind::AT : nKind == 2 ? AnalogKind::AQ : AnalogKind::A;
    FillList(int(FieldList::Analog));
}

// Turns a list selection into a change of the screen: the entry's choice goes to the model's field
// editor, then the LCD is repainted.
void CHmiScreenDlg::OnFieldList(int nListId, int nEntry) {
    // The entry the list shows already was taken when it was chosen; choosing it again inserts nothing.
    const auto chosen = m_chosen.find(nListId);
    if (chosen != m_chosen.end() && chosen->second == nEntry)
        return;
    m_chosen[nListId] = nEntry;
    if (auto* pChoice = dynamic_cast<wxChoice*>(FindWindow(nListId)))
        pChoice->SetSelection(nEntry);
    std::vector<FieldListEntry> entries = m_lists[nListId];
    if (nListId == int(FieldList::DataReg)) {
        const auto* pNumber = dynamic_cast<wxChoice*>(FindWindow(res::IDC_FIELDS_DR_NUMBER));
        // The number list starts at DR1, so selection 4 means DR5; 0 stands for no number chosen.
        const int nDataReg =
            pNumber && pNumber->GetSelection() != wxNOT_FOUND ? pNumber->GetSelection() + 1 : 0;
        // The stored entries were built for number 1 and serve only for their texts. They are
        // built again for the chosen number; since the texts and their order do not depend on it,
        // nEntry still points at the form the user picked.
        entries = FieldListEntries(FieldList::DataReg, m_used, m_labels, m_analog, nDataReg);
        if (nDataReg == 0)
            nEntry = int(entries.size()) - 1;  // without a number only the clearing entry is left
    }
    // Catches both a list without a selection (-1) and an empty entry list.
    if (nEntry < 0 || nEntry >= int(entries.size()))
        return;
    m_pModel->Fields().ApplyChoice(entries[size_t(nEntry)].choice);
    RepaintScreen();
}

// Writes to the model's current screen, so it has to run before SelectScreen moves on.
void CHmiScreenDlg::StoreInUse() {
    m_pModel->m_inUse[m_pModel->Screen()] = m_pInUse->GetValue() ? 1 : 0;
}

// Brings the controls and the LCD in line with the model's current screen. SetValue sends no check
// box event, so nothing is stored back.
void CHmiScreenDlg::ShowScreen() {
    m_pInUse->SetValue(m_pModel->m_inUse[m_pModel->Screen()] != 0);
    FindWindow(res::IDC_PHONE_ROW)->Enable(m_pModel->PhoneRowAllowed());
    RepaintScreen();
}

// The order matters: after SelectScreen the check box of the old screen would be stored under the
// new one.
void CHmiScreenDlg::OnTabChange(int nIndex) {
    StoreInUse();
    m_pModel->SelectScreen(nIndex);
    ShowScreen();
}

void CHmiScreenDlg::OnPaletteChange(PaletteKind kind) {
    // Painting and hit testing both go by m_palette, so the repaint asked for below already shows
    // the new palette.
    m_palette = kind;
    FindWindow(res::IDC_USER_GLYPHS)->Show(kind == PaletteKind::UserGlyphs);
    FindWindow("controls")->Layout();
    RepaintScreen();
}

// For cells 0 to 63. Cell 17 is column 1, row 1, which in the large layout puts its corner at (30
// + 16, 55 + 27) = (46, 82).
wxRect CHmiScreenDlg::LcdCellRect(int nCell) const {
    const ScreenLayout& lay = m_bLargeFonts ? LARGE : SMALL;
    return {lay.ptCell + wxPoint(lay.sizePitch.x * (nCell % COLS), lay.sizePitch.y * (nCell / COLS)),
            lay.sizeCell};
}

// The result depends on the palette shown. In the large layout character 40 is column 4, row 1, at
// (94, 368), while glyph 40 is column 0, row 2, at (50, 403).
wxRect CHmiScreenDlg::PaletteEntryRect(int nEntry) const {
    const ScreenLayout& lay = m_bLargeFonts ? LARGE : SMALL;
    if (m_palette == PaletteKind::DeviceChars)
        return {lay.ptChars + wxPoint(lay.sizeCharsPitch.x * (nEntry % CHAR_PALETTE_ROW),
                                      lay.sizeCharsPitch.y * (nEntry / CHAR_PALETTE_ROW)),
                lay.sizeCharEntry};
    return {lay.ptGlyphs + wxPoint(lay.nGlyphsPitch * (nEntry % GLYPH_PALETTE_ROW),
                                   lay.nGlyphsPitch * (nEntry / GLYPH_PALETTE_ROW)),
            lay.sizeGlyphEntry};
}

// The pitch is larger than the cell, so a point in a gap hits nothing: in the large layout cell 0
// covers x 30 to 42 and cell 1 starts at 46.
int CHmiScreenDlg::HitLcdCell(wxPoint pt) const {
    for (int i = 0; i < CELLS; ++i)
        if (LcdCellRect(i).Contains(pt))
            return i;
    return -1;
}

int CHmiScreenDlg::HitPaletteEntry(wxPoint pt) const {
    for (int a = 0; a < PaletteCount(m_palette); ++a)
        if (PaletteEntryRect(a).Contains(pt))
            return a;
    return -1;
}

// Draws the dots unscaled, black on a white box, and drops those right of or below it. Each row is
// two bytes, the high bit leftmost: dot x 9, y 3 is bit 0x40 of byte 7. A null glyph leaves the
// box white.
void CHmiScreenDlg::PaintGlyphPicture(wxDC& dc, const uint8_t* pGlyph, wxRect rc, wxPoint ptDots) const {
    wxImage image(rc.width, rc.height);
    image.SetRGB(wxRect(0, 0, rc.width, rc.height), 255, 255, 255);
    if (pGlyph)
        for (int y = 0; y < PAIR_DOTS; ++y)
            for (int x = 0; x < PAIR_DOTS; ++x)
                if ((pGlyph[2 * y + x / 8] & (0x80 >> (x % 8))) && ptDots.x + x < rc.width &&
                    ptDots.y + y < rc.height)
                    image.SetRGB(ptDots.x + x, ptDots.y + y, 0, 0, 0);
    dc.DrawBitmap(wxBitmap(image), rc.GetTopLeft(), false);
}

void CHmiScreenDlg::PaintScreen(wxDC& dc) const {
    const ScreenLayout& lay = m_bLargeFonts ? LARGE : SMALL;
    const LcdGlyph* cells = m_pModel->Preview(m_pModel->Screen());
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    for (int i = 0; i < CELLS; ++i) {
        const wxRect rc = LcdCellRect(i);
        const LcdGlyph g = cells[i];
        // A pair marker takes two cells, the second holding the glyph's number. In the last column
        // the next cell would belong to the row below, so there the marker is drawn like a single
        // glyph. The test also keeps cells[i + 1] within the 64 cells.
        if ((g == LCD_GLYPH_PAIR_BUILTIN || g == LCD_GLYPH_PAIR_USER) && i % COLS != COLS - 1) {
            const int n = cells[i + 1];
            // A user glyph number is checked against the palette size before it indexes the array;
            // one out of range gives null, and the pair is drawn as two blank cells.
            const uint8_t* pGlyph = g == LCD_GLYPH_PAIR_BUILTIN          ? BuiltinGlyph(n)
                                    : n >= 0 && n < USER_PALETTE_ENTRIES ? m_pModel->m_userGlyphs[n]
                                                                         : nullptr;
            if (m_bGlyphFont && pGlyph) {
                PaintGlyphPicture(dc, pGlyph, wxRect(rc.GetTopLeft(), lay.sizePair), lay.ptPairDots);
            } else {
                dc.DrawRectangle(rc);
                dc.DrawRectangle(LcdCellRect(i + 1));
            }
            // Skips the number cell, which would otherwise be drawn as a character of its own.
            ++i;
            continue;
        }
        // The picture is narrower than the cell (10 of 13 pixels in the large layout), so the
        // white cell is laid down first.
        dc.DrawRectangle(rc);
        const wxBitmap& bitmap = StretchedGlyph(g, lay.sizePicture);
        if (bitmap.IsOk())
            dc.DrawBitmap(bitmap, rc.GetTopLeft(), false);
    }
    // Drawn after all the cells, or the cell under the cursor would cover the bar.
    const wxRect rcCursor = LcdCellRect(m_pModel->Cursor());
    const wxBitmap& bar = StretchedGlyph(LcdGlyph(m_nBarBitmap), lay.sizeBar);
    if (bar.IsOk())
        dc.DrawBitmap(bar, rcCursor.x, rcCursor.y + lay.nBarTop, false);

    const int nEntries = PaletteCount(m_palette);
    for (int a = 0; a < nEntries; ++a) {
        const wxRect rc = PaletteEntryRect(a);
        if (m_palette == PaletteKind::DeviceChars) {
            dc.DrawRectangle(rc);
            const wxBitmap& bitmap = StretchedGlyph(m_pModel->Palette()[size_t(a)].nGlyph,
                                                    wxSize(rc.width * PICTURE_W / LAYOUT_CELL_W, rc.height));
            if (bitmap.IsOk())
                dc.DrawBitmap(bitmap, rc.GetTopLeft(), false);
        } else {
            // User glyphs are read from the model at every paint, so those taken over from the
            // glyph dialog show at the next repaint.
            const uint8_t* pGlyph = m_palette == PaletteKind::BuiltinGlyphs
                                        ? BuiltinGlyph(BuiltinPaletteGlyph(a))
                                        : m_pModel->m_userGlyphs[a];
            PaintGlyphPicture(dc, pGlyph, rc, lay.ptGlyphDots);
        }
    }
}

// The whole client area is cleared and redrawn in a buffer, then copied to the window at once, so
// the blinking does not flicker.
void CHmiScreenDlg::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    PaintScreen(dc);
}

void CHmiScreenDlg::RepaintScreen() {
    // Only queues a paint event; several calls in a row end in one OnPaint.
    Refresh(false);
}

// Alternates the two bar pictures: with m_nBlink at 0 the tick shows the underline, with 1 the
// alternate one.
void CHmiScreenDlg::OnTimer() {
    m_nBarBitmap = m_nBlink == 0 ? LCD_BITMAP_UNDERLINE : LCD_BITMAP_UNDERLINE_ALT;
    m_nBlink ^= 1;
    RepaintScreen();
}

// Serves both motion and left presses. The event is skipped at the end so that the window's
// default handling still takes place.
void CHmiScreenDlg::OnMouse(wxMouseEvent& event) {
    const wxPoint pt = event.GetPosition();
    const bool bOver = pt.y < LCD_AREA_BOTTOM ? HitLcdCell(pt) >= 0 : HitPaletteEntry(pt) >= 0;
    SetCursor(bOver ? ToolCursor(res::IDCUR_POINTER_GRID) : wxNullCursor);
    if (event.LeftDown())
        OnLButtonDown(pt);
    event.Skip();
}

void CHmiScreenDlg::OnLButtonDown(wxPoint pt) {
    if (pt.y < LCD_AREA_BOTTOM) {
        const int nCell = HitLcdCell(pt);
        if (nCell < 0)
            return;
        m_pModel->SetCursor(nCell);
        // The next tick then takes the alternate picture, and the one after it the underline.
        m_nBlink = 1;
        RepaintScreen();
        return;
    }
    const int nEntry = HitPaletteEntry(pt);
    // The model says whether the click changed anything; if not, no repaint is needed.
    if (nEntry >= 0 && m_pModel->ClickPalette(m_palette, nEntry))
        RepaintScreen();
}

// True means the key was used up. On false OnCharHook passes it on, so keys that write nothing,
// such as Tab or Enter, keep their usual effect.
bool CHmiScreenDlg::OnKeyDown(int nKeyCode, bool bShift) {
    if (m_palette != PaletteKind::DeviceChars)
        return false;
    char c = 0;
    if (nKeyCode >= 'A' && nKeyCode <= 'Z') {
        // Shift and Caps Lock cancel each other out. The hook reports letters as capitals whatever
        // the case, so a small letter has to be computed: 'B' is 66 - 65 + 97 = 98, 'b'.
        const bool bUpper = bShift != wxGetKeyState(WXK_CAPITAL);
        c = char(bUpper ? nKeyCode : nKeyCode - 'A' + 'a');
    } else if (nKeyCode >= '0' && nKeyCode <= '9') {
        // Shift is ignored for digits, so Shift+1 writes 1 too.
        c = char(nKeyCode);
    } else if (nKeyCode >= WXK_NUMPAD0 && nKeyCode <= WXK_NUMPAD9) {
        c = char('0' + (nKeyCode - WXK_NUMPAD0));
    } else if (nKeyCode == WXK_SPACE) {
        // A space the model accepts is used up here, so it writes to the LCD and does not press a
        // focused button.
        c = ' ';
    } else {
        return false;
    }
    if (!m_pModel->TypeChar(c))
        return false;
    RepaintScreen();
    return true;
}

void CHmiScreenDlg::OnCharHook(wxKeyEvent& event) {
    // A text box keeps its own typing; every other key of the window may write the screen.
    const bool bInTextBox = dynamic_cast<wxTextCtrl*>(FindFocus()) != nullptr;
    // HasModifiers covers Ctrl and Alt but not Shift, so shortcuts pass through while capitals can
    // still be typed.
    if (bInTextBox || event.HasModifiers() || !OnKeyDown(event.GetKeyCode(), event.ShiftDown()))
        event.Skip();
}

void CHmiScreenDlg::OnPhoneRow() {
    // The button's state is refreshed only by Create and ShowScreen, so the limit is tested again
    // at the press.
    if (!m_pModel->PhoneRowAllowed()) {
        g_dlgMessage.m_strText = LoadResString(res::IDS_PHONE_ROW_LIMIT);
        g_dlgMessage.m_strCaption.clear();
        g_dlgMessage.DoModal(this);
        return;
    }
    CNameDlg dlg;
    dlg.m_strName = m_strPhone;
    if (!dlg.Create(this) || dlg.ShowModal() != wxID_OK)
        return;
    m_strPhone = dlg.m_strName;
    // The box shows at most PHONE_BOX_MAX characters while m_strPhone keeps the whole text.
    // SetValue here would send a text event, and the handler would overwrite m_strPhone with the
    // cut one.
    m_pPhoneBox->ChangeValue(m_strPhone.Left(PHONE_BOX_MAX));
    // The relay shows plain ASCII in its phone row.
    std::string strText;
    // Characters outside 0x20 to 0x7E are left out, not replaced, so those after them move up.
    for (wxUniChar ch : m_strPhone)
        if (ch.GetValue() >= 0x20 && ch.GetValue() < 0x7F)
            strText += char(ch.GetValue());
    m_pModel->PutPhoneRow(strText);
    RepaintScreen();
}

void CHmiScreenDlg::OnClearScreen() {
    wxMessageDialog ask(this, LoadResString(res::IDS_CLEAR_SCREEN), wxTheApp->GetAppDisplayName(),
                        wxYES_NO | wxICON_INFORMATION);
    if (ask.ShowModal() != wxID_YES)
        return;
    m_pModel->ClearScreen();
    RepaintScreen();
}

void CHmiScreenDlg::OnUserGlyphs() {
    CLcdGlyphDlg dlg;
    if (!dlg.Create(this, m_bLargeFonts))
        return;
    // The glyph dialog edits a copy, so cancelling it leaves the model's glyphs as they were. The
    // size is that of the dialog's array, which the model's must match.
    std::memcpy(dlg.m_edit.glyphs, m_pModel->m_userGlyphs, sizeof dlg.m_edit.glyphs);
    if (dlg.ShowModal() == wxID_OK)
        m_pModel->SetUserGlyphs(dlg.m_edit.glyphs, dlg.m_edit.bModified);
    RepaintScreen();
}

// Returns false, with the dialog still open, when a phone screen is refused; nothing has then been
// stored in the view.
bool CHmiScreenDlg::OnOK() {
    StoreInUse();
    const int nBad = m_pModel->FirstBadPhoneScreen();
    if (nBad >= 0) {
        m_pModel->SelectScreen(nBad);
        // ChangeSelection sends no page event, so OnTabChange does not run and ShowScreen has to
        // be called by hand. The message counts screens from 1, like the tabs.
        m_pTabs->ChangeSelection(size_t(nBad));
        ShowScreen();
        g_dlgMessage.m_strText = wxString::Format(LoadResString(res::IDS_PHONE_SCREEN_BAD), nBad + 1);
        g_dlgMessage.m_strCaption.clear();
        g_dlgMessage.DoModal(this);
        return false;
    }
    // Store comes before SaveUndoState, so the view already holds the new screens when that is
    // called.
    m_pModel->Store(m_view);
    if (wxDocument* pDoc = m_view.GetDocument())
        pDoc->Modify(true);
    m_view.SaveUndoState();
    m_timer.Stop();
    EndDialog(wxID_OK);
    return true;
}

void CHmiScreenDlg::OnCancel() {
    if (m_pModel->Modified()) {
        wxMessageDialog ask(this, LoadResString(res::IDS_SAVE_CHANGES), LoadResString(res::IDS_FILE_CAPTION),
                            wxYES_NO | wxCANCEL | wxICON_INFORMATION);
        const int nAnswer = ask.ShowModal();
        // OnOK ends the dialog itself, or keeps it open on a bad phone screen, so its result needs
        // no handling here.
        if (nAnswer == wxID_YES) {
            OnOK();
            return;
        }
        // Only No drops the changes; Cancel, or closing the question, returns to the editor.
        if (nAnswer != wxID_NO)
            return;
    }
    m_timer.Stop();
    EndDialog(wxID_CANCEL);
}
