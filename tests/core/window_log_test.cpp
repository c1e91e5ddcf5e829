// The toolkit's log while every window of the editor opens: the main window with a program in both
// display modes, its bars shown and hidden, the simulation's floating panels, the element comment
// table and the modal dialogs of the menus. A widget given less room than it needs makes GTK log a
// critical message (or a warning about negative sizes); none may appear.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/fs_arc.h>
#include <wx/html/helpfrm.h>
#include <wx/modalhook.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "core/main_frame.h"
#include "core/rh5ladder_view.h"
#include "editor/ladder_keys.h"
#include "platform/kind_of.h"
#include "res/command_ids.h"
#include "support/frame_fixture.h"
#include "support/toolkit_wait.h"

namespace {

// The few GLib calls of the test, looked up in the toolkit that the program links already. GTK logs
// through GLib's structured log, so the test's writer sees every message; it passes each on to
// GLib's own writer as well.
struct LogField {
    const char* pszKey;
    const void* pValue;
    long nLength;
};
using LogWriter = int (*)(int nLevel, const LogField* pFields, size_t nFields, void* pData);
constexpr int LOG_LEVEL_CRITICAL = 1 << 3;
constexpr int LOG_LEVEL_WARNING = 1 << 4;

template <typename Fn>
Fn GLib(const char* pszName) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, pszName));
}

// Collects what the toolkit logs as warnings or criticals while it lives. With RH5_TRAP_GTK_LOG set
// the program stops at the first, for a debugger's backtrace. A program has one log writer, so the
// first collector installs it for the rest of the run.
class CToolkitLog {
public:
    CToolkitLog() {
        static const bool s_bInstalled = [] {
            const auto setWriter = GLib<void (*)(LogWriter, void*, void (*)(void*))>("g_log_set_writer_func");
            if (!setWriter)
                return false;
            setWriter(&Write, nullptr, nullptr);
            return true;
        }();
        m_bListening = s_bInstalled;
        s_pActive = this;
    }
    ~CToolkitLog() { s_pActive = nullptr; }
    CToolkitLog(const CToolkitLog&) = delete;
    CToolkitLog& operator=(const CToolkitLog&) = delete;

    bool Listening() const { return m_bListening; }
    std::vector<std::string> m_lines;

private:
    static int Write(int nLevel, const LogField* pFields, size_t nFields, void* pData) {
        if (s_pActive && (nLevel & (LOG_LEVEL_CRITICAL | LOG_LEVEL_WARNING))) {
            std::string strLine;
            for (size_t i = 0; i < nFields; ++i)
                if (std::string(pFields[i].pszKey) == "GLIB_DOMAIN" ||
                    std::string(pFields[i].pszKey) == "MESSAGE")
                    strLine += (strLine.empty() ? "" : ": ") +
                               std::string(static_cast<const char*>(pFields[i].pValue));
            s_pActive->m_lines.push_back(strLine);
            if (std::getenv("RH5_TRAP_GTK_LOG"))
                std::raise(SIGTRAP);
        }
        static const auto defaultWriter = GLib<LogWriter>("g_log_writer_default");
        return defaultWriter ? defaultWriter(nLevel, pFields, nFields, pData) : 1;
    }

    static inline CToolkitLog* s_pActive = nullptr;
    bool m_bListening = false;
};

// The toolkit calls the test makes to hand the toolkit a key as the window system does, looked up like
// GLib's above.
struct KeyCalls {
    using Widget = void*;
    void* (*pDisplay)() = GLib<void* (*)()>("gdk_display_get_default");
    void* (*pSeat)(void*) = GLib<void* (*)(void*)>("gdk_display_get_default_seat");
    void* (*pKeyboard)(void*) = GLib<void* (*)(void*)>("gdk_seat_get_keyboard");
    void* (*pWidgetWindow)(Widget) = GLib<void* (*)(Widget)>("gtk_widget_get_window");
    void* (*pEventNew)(int) = GLib<void* (*)(int)>("gdk_event_new");
    void (*pEventSetDevice)(void*, void*) = GLib<void (*)(void*, void*)>("gdk_event_set_device");
    void (*pEventPut)(void*) = GLib<void (*)(void*)>("gdk_event_put");
    void (*pEventFree)(void*) = GLib<void (*)(void*)>("gdk_event_free");
    void* (*pRef)(void*) = GLib<void* (*)(void*)>("g_object_ref");
    unsigned (*pUnicodeToKeyval)(uint32_t) = GLib<unsigned (*)(uint32_t)>("gdk_unicode_to_keyval");
    void* (*pKeymap)(void*) = GLib<void* (*)(void*)>("gdk_keymap_get_for_display");
    int (*pKeyEntries)(void*, unsigned, void**, int*) =
        GLib<int (*)(void*, unsigned, void**, int*)>("gdk_keymap_get_entries_for_keyval");
    void (*pFree)(void*) = GLib<void (*)(void*)>("g_free");

    static const KeyCalls& Get() {
        static const KeyCalls s_calls;
        return s_calls;
    }
    bool Loaded() const {
        return pDisplay && pSeat && pKeyboard && pWidgetWindow && pEventNew && pEventSetDevice && pEventPut &&
               pEventFree && pRef && pUnicodeToKeyval && pKeymap && pKeyEntries && pFree;
    }
};

// The toolkit's key event record, as GDK 3 lays it out.
struct GdkKeyRecord {
    int nType;
    void* pWindow;
    int8_t nSendEvent;
    uint32_t nTime;
    unsigned nState;
    unsigned nKeyval;
    int nLength;
    char* pszString;
    uint16_t nHardwareKeycode;
    uint8_t nGroup;
    unsigned bIsModifier : 1;
};
constexpr int GDK_KEY_PRESS = 8;
constexpr int GDK_KEY_RELEASE = 9;

using toolkit_wait::WaitUntilDrawn;

// Lets every modal dialog come up, be laid out and drawn, then cancels it.
class CShowThenCancelDialogs : public wxModalDialogHook {
public:
    CShowThenCancelDialogs() { Register(); }
    ~CShowThenCancelDialogs() override { Unregister(); }
    CShowThenCancelDialogs(const CShowThenCancelDialogs&) = delete;
    CShowThenCancelDialogs& operator=(const CShowThenCancelDialogs&) = delete;

    int m_nShown = 0;
    int m_nNeverDrawn = 0;

protected:
    // Runs inside the dialog's own loop, once the dialog has been asked to show.
    int Enter(wxDialog* pDialog) override {
        ++m_nShown;
        pDialog->CallAfter([this, pDialog] {
            if (!WaitUntilDrawn() || !pDialog->IsShownOnScreen())
                ++m_nNeverDrawn;
            if (pDialog->IsModal())
                pDialog->EndModal(wxID_CANCEL);
        });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

class WindowLogTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        OpenProgram();
    }
    // The command, then the windows it opens mapped, laid out and drawn.
    void Run(int nCommand) {
        Command(nCommand);
        Settle();
    }
    static void Settle() {
        ASSERT_TRUE(toolkit_wait::Calls::Get().Loaded() && KeyCalls::Get().Loaded());
        EXPECT_TRUE(WaitUntilDrawn()) << "the windows were never drawn";
    }
    // A letter key pressed and let go on the ladder's window the way the window system hands it to the
    // toolkit: both at once, so the release is still waiting when the press opens a dialog.
    void TypeKey(char cLetter) {
        const KeyCalls& gtk = KeyCalls::Get();
        m_pCanvas->SetFocus();
        const unsigned nKeyval = gtk.pUnicodeToKeyval(uint32_t(wxTolower(cLetter)));
        void* pKeys = nullptr;
        int nKeys = 0;
        uint16_t nKeycode = 0;
        if (gtk.pKeyEntries(gtk.pKeymap(gtk.pDisplay()), nKeyval, &pKeys, &nKeys) && nKeys > 0)
            nKeycode = uint16_t(*static_cast<unsigned*>(pKeys));  // the first entry's key number
        gtk.pFree(pKeys);
        for (const int nType : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
            auto* pEvent = static_cast<GdkKeyRecord*>(gtk.pEventNew(nType));
            pEvent->pWindow = gtk.pRef(gtk.pWidgetWindow(m_pFrame->GetHandle()));
            pEvent->nKeyval = nKeyval;
            pEvent->nHardwareKeycode = nKeycode;
            gtk.pEventSetDevice(pEvent, gtk.pKeyboard(gtk.pSeat(gtk.pDisplay())));
            gtk.pEventPut(pEvent);
            gtk.pEventFree(pEvent);
        }
        Settle();
    }
    static std::string Lines(const CToolkitLog& log) {
        std::string strAll;
        for (const std::string& strLine : log.m_lines)
            strAll += strLine + "\n";
        return strAll;
    }
};

// A program named on the command line opens before the main window shows, and its window is laid
// out before the notebook that holds it has a size.
TEST_F(WindowLogTest, AProgramOpenedBeforeTheWindowShowsLaysOutWithoutToolkitComplaints) {
    m_pDoc->Modify(false);
    m_pDoc->DeleteAllViews();
    m_pFrame->Destroy();
    wxTheApp->ProcessIdle();
    CToolkitLog log;
    ASSERT_TRUE(log.Listening());
    m_pFrame = new CMainFrame(m_pManager.get());
    OpenProgram();
    m_pFrame->Maximize();
    m_pFrame->Show();
    Settle();
    EXPECT_TRUE(log.m_lines.empty()) << Lines(log);
}

// File New closes the program and opens the new one's window, and its document sets the status
// panes at once, before the toolkit has sized the new window; a pane is painted as it is set.
TEST_F(WindowLogTest, ThePanesOfANewProgramPaintWithoutToolkitComplaints) {
    m_pFrame->Maximize();
    Settle();
    CToolkitLog log;
    ASSERT_TRUE(log.Listening());
    m_pDoc->Modify(false);
    m_pDoc->DeleteAllViews();
    m_pDoc = new CRH5LADDERDoc;
    m_pManager->AddDocument(m_pDoc);
    m_pView = new CRH5LADDERView;
    m_pView->SetDocument(m_pDoc);
    new CChildFrame(m_pDoc, m_pView, m_pFrame);
    ASSERT_TRUE(m_pView->OnCreate(m_pDoc, 0));
    m_pFrame->SetStatusPane(PANE_FILE, "Untitled");
    Settle();
    EXPECT_TRUE(log.m_lines.empty()) << Lines(log);
}

TEST_F(WindowLogTest, EveryWindowOpensWithoutToolkitComplaints) {
    CToolkitLog log;
    ASSERT_TRUE(log.Listening());
    m_pFrame->Maximize();
    Settle();
    m_pFrame->SetSize(wxSize(800, 600));
    Settle();
    for (int nCommand : {res::ID_TOGGLE_CONTROL_BARS, res::ID_TOGGLE_CONTROL_BARS, res::ID_SHOW_USAGE_STRIP,
                         res::ID_SHOW_USAGE_STRIP, res::ID_PANEL_MODE, res::ID_LADDER_MODE,
                         res::ID_SHOW_ELEM_TABLE, res::ID_SHOW_ELEM_TABLE})
        Run(nCommand);
    // The simulation and each of its floating panels, opened and closed.
    Run(res::ID_SIMULATION);
    ASSERT_EQ(m_pView->m_bSimulating, 1);
    for (int nPanel : {res::ID_IO_PANEL, res::ID_STATUS_PANEL, res::ID_ANALOG_INPUT_PANEL,
                       res::ID_ANALOG_INPUT_PANEL_EXT, res::ID_VALUE_PANEL, res::ID_ANALOG_VALUE_PANEL}) {
        Run(nPanel);
        Run(nPanel);
    }
    Run(res::ID_PANEL_MODE);
    Run(res::ID_LADDER_MODE);
    Run(res::ID_SIMULATION);
    {
        CShowThenCancelDialogs dialogs;
        for (int nCommand : {res::ID_TEXT_SCREENS, res::ID_DATA_REG_TABLE, res::ID_SELECT_MODEL,
                             res::ID_ANALOG_GAIN_SETTING, res::ID_ANALOG_OUTPUT_SETTING, res::ID_PRINT_TITLE,
                             res::ID_SIM_EVENT_RULES, res::ID_EDIT_FIND, res::ID_EDIT_REPLACE})
            Run(nCommand);
        EXPECT_GT(dialogs.m_nShown, 3);
    }
    EXPECT_TRUE(log.m_lines.empty()) << Lines(log);
}

// The help window, opened on its contents and closed, twice: its panes are laid out on each opening.
TEST_F(WindowLogTest, TheHelpWindowOpensWithoutToolkitComplaints) {
    if (!wxFileSystem::HasHandlerForPath("file:book.htb#zip:index.htm"))
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
    m_pFrame->Maximize();
    Settle();
    CToolkitLog log;
    ASSERT_TRUE(log.Listening());
    CShowThenCancelDialogs dialogs;  // the book's absence would say so in a message
    for (int i = 0; i < 2; ++i) {
        m_pFrame->OpenHelp();
        Settle();
        wxHtmlHelpFrame* pHelp = nullptr;
        for (wxWindow* pWindow : wxTopLevelWindows)
            if (auto* pFrame = AsKind<wxHtmlHelpFrame>(pWindow); pFrame && !pFrame->IsBeingDeleted())
                pHelp = pFrame;
        ASSERT_NE(pHelp, nullptr);
        EXPECT_TRUE(pHelp->IsShownOnScreen());
        pHelp->Close();
        Settle();
    }
    EXPECT_EQ(dialogs.m_nShown, 0);
    EXPECT_TRUE(log.m_lines.empty()) << Lines(log);
}

// Every letter of the ladder's keys, on a contact cell and on the coil cell, as the window system
// delivers it: the press opens the element's dialog while the release still waits.
TEST_F(WindowLogTest, EveryDialogALadderKeyOpensComesUpWithoutToolkitComplaints) {
    m_pFrame->Maximize();
    Settle();
    CToolkitLog log;
    ASSERT_TRUE(log.Listening());
    CShowThenCancelDialogs dialogs;
    int nLetters = 0;
    for (const KeyRule& rule : LADDER_KEY_RULES) {
        if (rule.nKey < 'A' || rule.nKey > 'Z')
            continue;
        ++nLetters;
        for (const int nCol : {0, LADDER_COIL_COL}) {
            SCOPED_TRACE(testing::Message() << "key " << char(rule.nKey) << " in column " << nCol);
            ASSERT_TRUE(m_pView->SetCursorCell(nCol, 0));
            TypeKey(char(rule.nKey));
        }
    }
    // Each element letter opens a dialog in one column at least; the line, the link and the comment
    // row open none.
    EXPECT_GE(dialogs.m_nShown, nLetters - 3);
    EXPECT_EQ(dialogs.m_nNeverDrawn, 0);
    EXPECT_TRUE(log.m_lines.empty()) << Lines(log);
}

}  // namespace
