// Comments, data registers and text screens: the text-screen editor, a modal dialog in which the user
// composes the 31 text screens of the program on a painted LCD: a palette of device characters, built-in
// or user glyphs to click into the screen, typing, the field lists, a phone row and a per-screen in-use
// check. It works on the copies of CTextScreenEditModel and writes them into the program only on OK.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <map>
#include <memory>
#include <vector>

#include "model/text_screen_edit_model.h"

class CRH5LADDERView;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxTextCtrl;

class CHmiScreenDlg : public wxDialog {
public:
    static constexpr int BLINK_MS = 400;
    static constexpr size_t PHONE_BOX_MAX = 11;

    explicit CHmiScreenDlg(CRH5LADDERView& view);
    ~CHmiScreenDlg() override;

    // Builds the window from template 211 and opens it on the program; false without the template.
    bool Create(wxWindow* pParent);

    void OnTabChange(int nIndex);
    void OnPaletteChange(PaletteKind kind);
    // A press at a point of the client area: an LCD cell above y = 200, a palette entry below.
    void OnLButtonDown(wxPoint pt);
    // A key pressed in the window; true when the screen took it as a character.
    bool OnKeyDown(int nKeyCode, bool bShift);
    void OnPhoneRow();
    void OnClearScreen();
    void OnUserGlyphs();
    void OnFieldList(int nListId, int nEntry);
    void OnAnalogKind(int nKind);
    void OnTimer();
    // Checks the phone screens and stores everything; false when a screen was refused.
    bool OnOK();
    void OnCancel();

    // The geometry of the layout in force.
    wxRect LcdCellRect(int nCell) const;
    wxRect PaletteEntryRect(int nEntry) const;
    int HitLcdCell(wxPoint pt) const;
    int HitPaletteEntry(wxPoint pt) const;
    // The LCD, the palette and the cursor bar.
    void PaintScreen(wxDC& dc) const;

    CTextScreenEditModel& Model() { return *m_pModel; }
    PaletteKind Palette() const { return m_palette; }
    // The entries of a field list as it shows them.
    const std::vector<FieldListEntry>& ListEntries(int nListId) { return m_lists[nListId]; }

    wxString m_strPhone;

private:
    void FillFieldLists();
    void FillList(int nListId);
    // The list shows its blank entry " " as the entry last taken.
    void ShowListBlank(int nListId);
    void ShowScreen();
    void StoreInUse();
    void RepaintScreen();
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void PaintGlyphPicture(wxDC& dc, const uint8_t* pGlyph, wxRect rc, wxPoint ptDots) const;

    CRH5LADDERView& m_view;
    std::unique_ptr<CTextScreenEditModel> m_pModel;
    bool m_bLargeFonts = true;
    bool m_bGlyphFont = false;
    PaletteKind m_palette = PaletteKind::DeviceChars;
    int m_nBlink = 0;
    unsigned m_nBarBitmap = 0;
    UsedBlocks m_used;
    FieldListLabels m_labels;
    AnalogKind m_analog = AnalogKind::A;
    std::map<int, std::vector<FieldListEntry>> m_lists;
    std::map<int, int> m_chosen;  // per list, the entry it shows as taken
    wxNotebook* m_pTabs = nullptr;
    wxCheckBox* m_pInUse = nullptr;
    wxTextCtrl* m_pPhoneBox = nullptr;
    wxTimer m_timer;
};
