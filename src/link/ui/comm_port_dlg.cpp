// Device link: the port dialog.
#include "link/ui/comm_port_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>

#include "core/message_dlg.h"
#include "core/rh5ladder_view.h"
#include "link/serial_port.h"
#include "platform/res_archive.h"
#include "res/dialog_ids.h"
#include "res/string_ids.h"

// Runs the port choice of the connect command: OnInitDialog fills the list from the devices found
// and the remembered settings, the edit handlers keep the station range in step with the typing,
// and OnOK takes the controls over, opens the shared g_serialPort and saves the choice. Create
// must succeed first, since OnInitDialog uses the port list unchecked. While the view is online
// OnOK does nothing, and OnDisconnect closes the link instead. Callers learn whether the port is
// open from m_bPortOpen, because a failed open also ends with wxID_OK.
CCommPortDlg::CCommPortDlg()
    : m_settingsPath(PortSettingsPath(wxTheApp ? wxTheApp->GetAppName().utf8_string() : std::string())) {}

bool CCommPortDlg::Create(wxWindow* pParent) {
    if (!wxXmlResource::Get()->LoadDialog(this, pParent, wxString::Format("%u", res::IDD_COMM_PORT)))
        return false;
    // A template without one of these controls fails here, so DoModal answers wxID_CANCEL instead
    // of running a dialog whose handlers would use a null list.
    if (!PortList() || !StationEdit(res::IDC_PORT_FIRST_STATION) || !StationEdit(res::IDC_PORT_LAST_STATION))
        return false;
    // The event is not skipped, so the base class does not transfer the data itself; OnInitDialog
    // does that once the port is chosen.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent&) { OnInitDialog(); });
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSearchMode(0); }, res::IDC_PORT_USE_STATION);
    Bind(
        wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnSearchMode(1); }, res::IDC_PORT_SEARCH_RANGE);
    for (int nId : {res::IDC_PORT_FIRST_STATION, res::IDC_PORT_LAST_STATION})
        Bind(
            wxEVT_TEXT, [this, nId](wxCommandEvent&) { OnStationChanged(nId); }, nId);
    // Not skipped either: wxDialog's own OK handling would close the window, while OnOK has to
    // open the port before it calls Finish.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDisconnect(); }, res::IDC_PORT_DISCONNECT);
    return true;
}

int CCommPortDlg::DoModal(wxWindow* pParent) {
    if (!Create(pParent))
        return wxID_CANCEL;
    return ShowModal() == wxID_OK ? wxID_OK : wxID_CANCEL;
}

wxComboBox* CCommPortDlg::PortList() const {
    return dynamic_cast<wxComboBox*>(FindWindow(res::IDC_PORT_LIST));
}

wxTextCtrl* CCommPortDlg::StationEdit(int nId) const {
    return dynamic_cast<wxTextCtrl*>(FindWindow(nId));
}

CRH5LADDERView* CCommPortDlg::View() const {
    return m_pView ? m_pView : g_pActiveView;
}

bool CCommPortDlg::IsOnline() const {
    const CRH5LADDERView* pView = View();
    return pView && pView->m_bOnline;
}

wxString CCommPortDlg::PortLabel(size_t n) const {
    if (n >= m_ports.size())
        return wxString();
    const PortEntry& entry = m_ports[n];
    const wxString strDevice = wxString::FromUTF8(entry.strDevice);
    // An absent device without a path can only be told by its index, counted from one for the
    // user: m_nPort 2 is shown as 3.
    if (!entry.bPresent)
        return entry.strDevice.empty()
                   ? wxString::Format(LoadResString(res::IDS_PORT_INDEX_MISSING), m_nPort + 1)
                   : wxString::Format(LoadResString(res::IDS_PORT_MISSING), strDevice);
    if (entry.strDescription.empty())
        return strDevice;
    return strDevice + " (" + wxString::FromUTF8(entry.strDescription) + ")";
}

void CCommPortDlg::OnInitDialog() {
    const PortSettings settings = ReadPortSettings(m_settingsPath);
    // Set before the labels are built, because PortLabel reads m_nPort for an absent device
    // without a path.
    m_nPort = settings.nPort;
    m_ports = ListPorts(m_devDir, m_sysDir);
    // Counted before ChoosePort runs, so an entry standing for an absent device is not taken for
    // one present. Only positions below this count are port indexes.
    m_nListedPorts = m_ports.size();
    const int nListed = int(m_nListedPorts);
    const int nChosen = ChoosePort(m_ports, settings);
    wxComboBox* pList = PortList();
    pList->Clear();
    for (size_t n = 0; n < m_ports.size(); ++n)
        pList->Append(PortLabel(n));
    m_strDevice.clear();
    if (nChosen >= 0) {
        pList->SetSelection(nChosen);
        m_strDevice = wxString::FromUTF8(m_ports[size_t(nChosen)].strDevice);
        // An entry beyond the serial devices present has no index of its own.
        if (nChosen < nListed)
            m_nPort = nChosen;
    }
    TransferDataToWindow();
    EnableStationEdits(false);
    // Online the dialog serves to disconnect; offline there is nothing to disconnect.
    if (wxWindow* pOk = FindWindow(wxID_OK))
        pOk->Enable(!IsOnline());
    if (wxWindow* pDisconnect = FindWindow(res::IDC_PORT_DISCONNECT))
        pDisconnect->Enable(IsOnline());
    Layout();
    Fit();
}

bool CCommPortDlg::TransferDataToWindow() {
    if (auto* pUse = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_PORT_USE_STATION)))
        pUse->SetValue(m_nSearchMode == 0);
    if (auto* pSearch = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_PORT_SEARCH_RANGE)))
        pSearch->SetValue(m_nSearchMode == 1);
    // ChangeValue sends no wxEVT_TEXT, so filling the edits does not call OnStationChanged.
    if (wxTextCtrl* pFirst = StationEdit(res::IDC_PORT_FIRST_STATION))
        pFirst->ChangeValue(wxString::Format("%d", m_nFirstStation));
    if (wxTextCtrl* pLast = StationEdit(res::IDC_PORT_LAST_STATION))
        pLast->ChangeValue(wxString::Format("%d", m_nLastStation));
    return true;
}

bool CCommPortDlg::TransferDataFromWindow() {
    if (const auto* pSearch = dynamic_cast<wxRadioButton*>(FindWindow(res::IDC_PORT_SEARCH_RANGE)))
        m_nSearchMode = pSearch->GetValue() ? 1 : 0;
    for (int nId : {res::IDC_PORT_FIRST_STATION, res::IDC_PORT_LAST_STATION}) {
        int& nValue = nId == res::IDC_PORT_FIRST_STATION ? m_nFirstStation : m_nLastStation;
        if (const wxTextCtrl* pEdit = StationEdit(nId)) {
            const StationField field = TakeStationField(pEdit->GetValue().utf8_string(), nValue,
                                                        nId == res::IDC_PORT_FIRST_STATION ? 0 : 99);
            // Stored whatever bTake says, unlike in OnStationChanged, which leaves the member
            // alone when the field is not to be taken.
            nValue = field.nValue;
        }
    }
    TakePortChoice();
    return true;
}

void CCommPortDlg::TakePortChoice() {
    const wxComboBox* pList = PortList();
    if (!pList)
        return;
    const wxString strValue = pList->GetValue();
    const int nSelection = pList->GetSelection();
    // The text of the combo box can be edited after an entry was picked, so the selection counts
    // only while the text is still that entry's label. The path then comes from the entry, since a
    // label such as "/dev/ttyUSB0 (Adapter)" is not a path that can be opened.
    if (nSelection != wxNOT_FOUND && size_t(nSelection) < m_ports.size() &&
        strValue == PortLabel(size_t(nSelection))) {
        m_strDevice = wxString::FromUTF8(m_ports[size_t(nSelection)].strDevice);
        if (size_t(nSelection) < m_nListedPorts)
            m_nPort = nSelection;
        return;
    }
    // A typed path: it is the port index of the device it names when that is present.
    m_strDevice = wxString(strValue).Trim(true).Trim(false);
    const std::string strDevice = m_strDevice.utf8_string();
    // The search stops at the devices present: typing the path of the third one gives index 2,
    // while a path found nowhere among them leaves m_nPort as it was and is kept in m_strDevice
    // alone.
    const auto itEnd = m_ports.begin() + std::ptrdiff_t(m_nListedPorts);
    const auto it = std::find_if(m_ports.begin(), itEnd,
                                 [&](const PortEntry& entry) { return entry.strDevice == strDevice; });
    if (it != itEnd)
        m_nPort = int(it - m_ports.begin());
}

void CCommPortDlg::EnableStationEdits(bool bEnable) {
    for (int nId : {res::IDC_PORT_FIRST_STATION, res::IDC_PORT_LAST_STATION})
        if (wxTextCtrl* pEdit = StationEdit(nId))
            pEdit->Enable(bEnable);
}

void CCommPortDlg::OnSearchMode(int nMode) {
    m_nSearchMode = nMode == 1 ? 1 : 0;
    EnableStationEdits(m_nSearchMode == 1);
}

void CCommPortDlg::OnStationChanged(int nId) {
    wxTextCtrl* pEdit = StationEdit(nId);
    if (!pEdit)
        return;
    const bool bFirst = nId == res::IDC_PORT_FIRST_STATION;
    int& nValue = bFirst ? m_nFirstStation : m_nLastStation;
    const StationField field = TakeStationField(pEdit->GetValue().utf8_string(), nValue, bFirst ? 0 : 99);
    // The text stays as typed here, and the member keeps its last value.
    if (!field.bTake)
        return;
    nValue = field.nValue;
    const wxString strShown = wxString::Format("%d", nValue);
    // Rewritten only when it differs, for example when 07 is taken as 7, so the cursor does not
    // jump at each key. ChangeValue raises no new text event, which would call this handler again.
    if (pEdit->GetValue() != strShown) {
        pEdit->ChangeValue(strShown);
        pEdit->SetInsertionPointEnd();
    }
}

void CCommPortDlg::OnOK() {
    // The button is disabled online, but the handler can also be called directly, and the open
    // link must not be disturbed.
    if (IsOnline())
        return;
    // Must come before the open, which uses the m_strDevice taken from the list here.
    TransferDataFromWindow();
    // Opened at the relay's 19200 baud, 8N1, without handshaking.
    const int nResult = g_serialPort.OpenLocked(m_strDevice.utf8_string());
    // The settings are written only after a successful open, so a path that failed does not
    // replace the remembered one.
    if (nResult == SERIAL_OPEN_OK) {
        m_bPortOpen = 1;
        // A choice that cannot be remembered costs the user nothing now: no message.
        WritePortSettings(m_settingsPath, {m_nPort, m_strDevice.utf8_string()});
    } else {
        // A device in use has its own message; any other failure is told with what the system said,
        // so a device that has gone or a mistyped path does not end in silence.
        CMessageDlg dlg;
        dlg.m_strText = nResult == SERIAL_OPEN_IN_USE ? LoadResString(res::IDS_PORT_IN_USE)
                                                      : wxString::FromUTF8(g_serialPort.LastErrorText());
        dlg.DoModal(this);
    }
    // The dialog closes after a failure too; m_bPortOpen is then still 0 and OnConnect goes no
    // further.
    Finish(wxID_OK);
}

void CCommPortDlg::OnDisconnect() {
    CRH5LADDERView* pView = View();
    if (pView && pView->m_bOnline) {
        pView->CloseDeviceLink();
        pView->m_bPostUploadFix = 1;
        m_bPortOpen = 0;
    }
    // Comes after the close, because ShowLinkState reads the online flag at the moment it is
    // called.
    if (pView)
        pView->ShowLinkState();
    Finish(wxID_CANCEL);
}

void CCommPortDlg::Finish(int nCode) {
    // EndModal may be called only inside a modal loop, so the code is also set here, where a
    // window shown without one can still be asked for it.
    SetReturnCode(nCode);
    if (IsModal())
        EndModal(nCode);
    else
        Hide();
}
