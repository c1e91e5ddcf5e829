// Device link: the port dialog of the connect command. It offers the serial devices present (and a
// path to type), how the relay's station is found, opens the port on OK and remembers the choice in
// the port settings file; while online it only disconnects.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

#include <filesystem>
#include <vector>

#include "link/port_settings.h"

class wxComboBox;
class wxTextCtrl;
class CRH5LADDERView;

class CCommPortDlg : public wxDialog {
public:
    CCommPortDlg();

    // Builds the window from dialog template 522; false when the resource library lacks it.
    bool Create(wxWindow* pParent = nullptr);
    // Builds the window and runs it: wxID_OK after OK (the port may still be closed: m_bPortOpen),
    // wxID_CANCEL when cancelled or disconnected.
    int DoModal(wxWindow* pParent = nullptr);

    // The handlers, called by the dialog's events and by tests.
    void OnInitDialog();
    void OnSearchMode(int nMode);    // 0: radio 1332, 1: radio 1333
    void OnStationChanged(int nId);  // edit 1003 or 1007
    void OnOK();
    void OnDisconnect();

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    wxComboBox* PortList() const;
    wxTextCtrl* StationEdit(int nId) const;
    // The label the port list shows for entry n of m_ports.
    wxString PortLabel(size_t n) const;

    int m_nPort = 0;        // the port index of the device chosen
    wxString m_strDevice;   // the device chosen or typed
    int m_nSearchMode = 0;  // 0 the program's station, 1 search the range
    int m_nFirstStation = 0;
    int m_nLastStation = 99;
    int m_bPortOpen = 0;  // 1 after OK opened the port

    // The view whose link the dialog opens or closes; the active view when null.
    CRH5LADDERView* m_pView = nullptr;
    // Where the choice is remembered, and where the devices are looked for (tests point them at a
    // scratch folder).
    std::filesystem::path m_settingsPath;
    std::filesystem::path m_devDir = "/dev";
    std::filesystem::path m_sysDir = "/sys/class/tty";
    std::vector<PortEntry> m_ports;  // what the port list shows, in its order
    size_t m_nListedPorts = 0;       // how many of them are the serial devices present

private:
    CRH5LADDERView* View() const;
    bool IsOnline() const;
    void EnableStationEdits(bool bEnable);
    // Closes the dialog with nCode (a window that a test runs without its modal loop hides).
    void Finish(int nCode);
    // The device the port list names: the chosen entry's, or the path typed.
    void TakePortChoice();
};
