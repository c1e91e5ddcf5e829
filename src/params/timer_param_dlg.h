// Element parameter dialog: the timer page, timers T01..T1F (T01..T0F on a 200-line program). The
// page shows the timer's mode with its picture, its time base and preset, the extra input of the modes
// that read one, and for a paired timer (mode 7) the second timer's time base and preset as well. What
// each field shows and what each edit writes is the window-free timer page model's; this class only
// carries it to the controls and back.
#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>
#include <string>

#include "model/element_kinds.h"
#include "model/timer_page_model.h"
#include "params/block_param_page_dlg.h"
#include "res/dialog_ids.h"

class wxPaintEvent;
class wxTextCtrl;
struct TimerPageFields;

class CTimerParamDlg : public CBlockParamPageDlg {
public:
    CTimerParamDlg() : CBlockParamPageDlg(ekTimer, res::IDD_TIMER_PAGE, BlockTable::T) {}

    void LoadBlock(int nIndex) override;

    // The page's handlers, called by its controls' events and by tests.
    void OnSelChangeMode();
    void OnSelChangeTimeBase(TimerSide side);
    void OnSelChangePresetKind(TimerSide side);
    void OnSelChangeInputKind();
    // The pairing radio: refused on the last timer, whose radio returns to normal.
    void OnPaired();
    void OnNormal();
    void OnChangeConstant(TimerSide side);
    void OnChangeReference(TimerSide side);
    void OnChangeInputNumber();

    // 0 for a single timer, 3 for a paired one (mode 7), taken from the record by LoadBlock, so that
    // the coil's pairing always follows its T record.
    int m_nModeIndex = TIMER_MODE_INDEX_SINGLE;
    int m_nMode = 0;
    int m_nTimeBase = 1;
    int m_nPartnerTimeBase = 1;
    wxRect m_rcPicture;    // in page coordinates
    int m_nPictureId = 0;  // the picture of the mode shown

protected:
    void OnInitDialog() override;

private:
    void BindControls();
    void ShowTimer(const TimerPageFields& f);
    void ShowPartner(const TimerPageFields& f);
    void ShowLiveValues();
    void ShowUnits(int nTimeBaseList, int nUnit1, int nUnit2);
    // A number field whose new text the model refused returns to its previous text.
    void TakeNumberText(wxTextCtrl* pEdit, const HexFieldResult& entry);
    void OnPaintPicture(wxPaintEvent& event);
    void FocusControl(int nId);

    bool m_bLoading = false;  // the page fills its fields: their change events write nothing
    // The last accepted text of each number field, which a refused text gives way to.
    std::map<int, wxString> m_previousText;
};
