// Element parameter dialog: the tabbed dialog through which a coil cell gets its element kind, its
// number, its coil mode and the parameters of the block it names. The tabs are the coil kinds the
// program's model offers; each kind has one page, built the first time it is shown. OK checks the
// choice against the rest of the program, writes the table of the kind chosen at that moment into the
// program's block tables and hands back the kind, prefix and number for the coil cell; Cancel
// discards everything.
#pragma once

#include <wx/dialog.h>

#include <array>
#include <cstdint>
#include <vector>

#include "analog/ar_param_dlg.h"
#include "analog/as_param_dlg.h"
#include "analog/data_reg_param_dlg.h"
#include "analog/md_param_dlg.h"
#include "analog/mu_param_dlg.h"
#include "analog/mx_param_dlg.h"
#include "analog/pi_param_dlg.h"
#include "model/element_dialog_rules.h"
#include "params/analog_compare_param_dlg.h"
#include "params/counter_param_dlg.h"
#include "params/hmi_param_dlg.h"
#include "params/link_param_dlg.h"
#include "params/m_coil_param_dlg.h"
#include "params/n_coil_param_dlg.h"
#include "params/pwm_param_dlg.h"
#include "params/q_coil_param_dlg.h"
#include "params/rtc_param_dlg.h"
#include "params/shift_param_dlg.h"
#include "params/timer_param_dlg.h"
#include "params/y_coil_param_dlg.h"

class wxBookCtrlBase;
class wxPanel;
class wxScrolledWindow;
class wxToggleButton;
class CRH5LADDERView;
class CRH5LADDERDoc;

class CFunctionBlockDlg : public wxDialog {
public:
    // The dialog for a coil of pView's program; the pages have no window until they are shown.
    explicit CFunctionBlockDlg(CRH5LADDERView* pView);
    ~CFunctionBlockDlg() override;
    CFunctionBlockDlg(const CFunctionBlockDlg&) = delete;
    CFunctionBlockDlg& operator=(const CFunctionBlockDlg&) = delete;

    // Builds the window from dialog template 5762; false when the resource library lacks it.
    bool Create(wxWindow* pParent = nullptr);
    // Builds the window and runs it after the caller set the in-members and the image: wxID_OK, with
    // m_nKind, m_nCoilPrefix and m_nNumber the result and the chosen table already written into the
    // program, or wxID_CANCEL with nothing written.
    int DoModal(wxWindow* pParent = nullptr);

    // The dialog's handlers, called by its events and by tests.
    void OnInitDialog();
    // The tab nTab was chosen: its kind's page shows block 1 of a fresh copy of its table. While the
    // view monitors or simulates the kind cannot change, and nothing happens.
    void OnSelChangeTab(int nTab);
    // A click on the button of tab nTab: it becomes the chosen tab, unless the view is running.
    void OnTabButton(int nTab);
    // OK while the view monitors or simulates closes the dialog as Cancel: the dialog only showed
    // values, so nothing is checked and nothing is written.
    void OnOK();
    // Puts the focus on the number list of the page of m_nKind (nothing for MU and the blank coil).
    void FocusPageNumber();

    // The page of a kind; null for the blank coil and a kind without a page.
    CElementPageDlg* PageOfKind(int nKind);
    // The kinds of the tabs, in their order, as built at opening.
    const std::vector<int>& TabKinds() const { return m_tabKinds; }
    // The pages' book under the tabs, one host panel per tab.
    wxBookCtrlBase* TabCtrl() const { return m_pTabCtrl; }
    // The button that stands for tab nTab; null beyond the tabs.
    wxToggleButton* TabButton(int nTab) const;

    // The 19 pages, in the order they are built.
    CASParamDlg m_pageAS;
    CQCoilParamDlg m_pageQ;
    CYCoilParamDlg m_pageY;
    CMCoilParamDlg m_pageM;
    CNCoilParamDlg m_pageN;
    CHmiParamDlg m_pageH;
    CPwmParamDlg m_pageP;
    CLinkParamDlg m_pageL;
    CCounterParamDlg m_pageC;
    CTimerParamDlg m_pageT;
    CRtcParamDlg m_pageR;
    CMDParamDlg m_pageMD;
    CPIParamDlg m_pagePI;
    CMXParamDlg m_pageMX;
    CARParamDlg m_pageAR;
    CAnalogCompareParamDlg m_pageG;
    CShiftParamDlg m_pageShift;
    CDataRegParamDlg m_pageDR;
    CMUParamDlg m_pageMU;

    int m_nTabCount = 0;  // the index of the last tab inserted
    CRH5LADDERView* m_pView;
    CRH5LADDERDoc* m_pDoc;

    // In: set by the caller before DoModal.
    int m_nKind = ekBlankCoil;      // in and out: the kind chosen
    int m_nOrigKind = ekBlankCoil;  // the kind of the cell as found
    uint8_t m_chOrigLetter = ' ';
    int m_nOrigNumber = 0;
    int m_nCoilPrefix = 7;  // in: byte 12 of the cell; out: the prefix to store
    int m_nNumber = 1;      // in and out: 1-based
    int m_nCoilModeIndex = 0;
    BlockParamImage m_blockImage;
    int m_nLine = 0;  // the program line of the coil cell

private:
    std::array<CElementPageDlg*, 19> Pages();
    // Shows a page on block nIndex (and a coil page with mode nModeIndex), with its kind's area copied
    // afresh from the image into both of its copies.
    void ShowPage(CElementPageDlg& page, int nIndex, int nModeIndex);
    wxScrolledWindow* HostOfKind(int nKind);
    int TabOfKind(int nKind) const;
    void WriteTable(CBlockParamPageDlg& page);
    void FocusNumberListOf(CElementPageDlg& page);
    void Close(int nResult);
    bool IsViewRunning() const;
    // Shows tab nTab as the chosen one, without any notice.
    void ShowTabChosen(int nTab);
    // Lets the book and the dialog grow to what the shown page needs, as far as the display's client
    // area allows: the dialog moves up or left to stay inside it, and where it still would not fit,
    // it keeps the display's size and the pages scroll.
    void FitToPage();
    // The least size of the book, and the scroll rate its pages need there: none when the book has
    // the room of its largest page, else steps in the direction it lacks room in.
    wxSize BookSizeInside(const wxRect& area, wxSize& scrollRate);

    wxBookCtrlBase* m_pTabCtrl = nullptr;
    wxPanel* m_pTabStrip = nullptr;  // the tab buttons, in as many rows as keep them all in view
    std::vector<wxToggleButton*> m_tabButtons;
    std::vector<int> m_tabKinds;
    std::vector<wxScrolledWindow*> m_tabHosts;  // each tab's page, scrolled where the display is small
    bool m_bInitialised = false;
};
