// Test support of the link's window tests: the main frame with one program, whose view is the
// exchanges' host, and the relay emulator on a pseudo-terminal. The port stays closed until a test
// opens it (the port dialog does) or asks for it open.
#pragma once

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/message_dlg.h"
#include "link/comm_protocol.h"
#include "link/line_group_codec.h"
#include "link/serial_port.h"
#include "link/ui/comm_port_dlg.h"
#include "link/view_timer_ids.h"
#include "res/dialog_ids.h"
#include "support/expect_window.h"
#include "support/frame_fixture.h"
#include "support/relay_emulator.h"
#include "support/test_env.h"

// The message window: its text is kept, and OK pressed.
inline CExpectWindow<CMessageDlg::CWindow> ExpectMessage(wxString& strShown) {
    return CExpectWindow<CMessageDlg::CWindow>(
        res::IDC_MSG_CANCEL, [&strShown](CMessageDlg::CWindow& wnd) { strShown = wnd.GetText(); });
}

// Short read budget, so a silent relay costs little.
constexpr int LINK_VIEW_TEST_BUDGET_MS = 60;

// The user of the port dialog: types the relay's path, chooses how the station is found, OK.
class CExpectPortChoice : public wxExpectModalBase<CCommPortDlg, CExpectPortChoice> {
public:
    CExpectPortChoice(std::string strPath, int nSearchMode = 0, int nFirst = 0, int nLast = 99)
        : m_strPath(std::move(strPath)), m_nSearchMode(nSearchMode), m_nFirst(nFirst), m_nLast(nLast) {}

protected:
    int OnInvoked(CCommPortDlg* pDlg) const override {
        pDlg->InitDialog();
        pDlg->PortList()->SetValue(wxString::FromUTF8(m_strPath));
        if (m_nSearchMode == 1) {
            dynamic_cast<wxRadioButton*>(pDlg->FindWindow(res::IDC_PORT_SEARCH_RANGE))->SetValue(true);
            pDlg->OnSearchMode(1);
            pDlg->StationEdit(res::IDC_PORT_FIRST_STATION)->SetValue(wxString::Format("%d", m_nFirst));
            pDlg->StationEdit(res::IDC_PORT_LAST_STATION)->SetValue(wxString::Format("%d", m_nLast));
        }
        pDlg->OnOK();
        // The tests' short read budget, once the dialog opened the port.
        g_serialPort.SetReadTimeoutConstant(LINK_VIEW_TEST_BUDGET_MS);
        return pDlg->GetReturnCode();
    }

private:
    std::string m_strPath;
    int m_nSearchMode, m_nFirst, m_nLast;
};

class CLinkViewTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        ASSERT_TRUE(m_relay.IsOpen());
        // The port settings file goes to a scratch configuration folder.
        const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
        m_strOldConfig = pszConfig ? pszConfig : "";
        m_bHadConfig = pszConfig != nullptr;
        ::setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
        g_bStationSearch = 0;
        g_bLinkLost = 0;
        g_bLinkLostNotice = 0;
        // Every request names the relay's own station, as after a connect to it, whatever station an
        // earlier test left in the process-wide setting.
        m_nOldStation = g_nStationNo;
        g_nStationNo = m_relay.State().nStation;
        OpenProgram();
    }
    void TearDown() override {
        if (m_pView) {
            m_pView->KillViewTimer(TIMER_DEVICE_POLL);
            m_pView->m_bOnline = 0;
            m_pView->m_bMonitoring = 0;
        }
        g_serialPort.CloseLocked();
        g_serialPort.SetReadTimeoutConstant(1000);
        g_bStationSearch = 0;
        g_nStationNo = m_nOldStation;
        if (m_bHadConfig)
            ::setenv("XDG_CONFIG_HOME", m_strOldConfig.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        CFrameTest::TearDown();
    }

    // The relay speaks firmware 3.2, of the new frame set.
    void UseFirmware32() {
        m_relay.Update([](RelayState& s) {
            s.nFirmwareMajor = 3;
            s.nFirmwareMinor = 2;
        });
    }
    // The relay's program holds the 16 bytes of szLine as its first line, in the new frame set.
    void RelayHoldsFirstLine(const char* szLine) {
        std::array<uint8_t, PROG_LINES_BYTES> lines{};
        lines.fill(' ');
        std::memcpy(lines.data(), szLine, PROG_LINE_BYTES);
        LineGroupData data;
        EncodeLineGroup(lines, 1, data);
        m_relay.SetReply("LR01", "01" + std::string(reinterpret_cast<const char*>(&data), sizeof data));
    }
    // The port open on the relay, as after the port dialog's OK.
    void OpenPort() {
        ASSERT_EQ(g_serialPort.OpenLocked(m_relay.SlavePath()), SERIAL_OPEN_OK);
        g_serialPort.SetReadTimeoutConstant(LINK_VIEW_TEST_BUDGET_MS);
    }
    // Online on the relay, as after a connect.
    void GoOnline() {
        OpenPort();
        m_pView->m_bOnline = 1;
    }
    bool Enabled(int nId) {
        wxUpdateUIEvent event(nId);
        event.SetEventObject(m_pFrame);
        m_pFrame->ProcessWindowEvent(event);
        return event.GetEnabled();
    }
    // The text of status pane nPane (its label, then its value).
    std::string Pane(int nPane) const { return m_pFrame->GetStatusPane(nPane).utf8_string(); }
    // True when pane nPane shows strValue after its label.
    bool PaneShows(int nPane, const std::string& strValue) const {
        const std::string strText = Pane(nPane);
        return strText.size() >= strValue.size() &&
               strText.compare(strText.size() - strValue.size(), strValue.size(), strValue) == 0;
    }

    std::filesystem::path SettingsFile() const {
        return m_config.Path() / wxTheApp->GetAppName().utf8_string() / "rh5comfile.ini";
    }

    CRelayEmulator m_relay;
    CScratchDir m_config;
    CScratchDir m_devices;  // an empty /dev unless a test puts devices there

private:
    int m_nOldStation = 0;
    std::string m_strOldConfig;
    bool m_bHadConfig = false;
};
