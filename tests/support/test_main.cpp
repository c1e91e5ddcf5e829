// Test support: the shared main of the test programs. It starts a wxApp (the editor's own
// application class, without its start-up), turns wx asserts into test failures and runs the tests.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include <filesystem>

#include "core/rh5ladder_app.h"
#include "platform/ui/desktop_registration.h"
#include "support/test_env.h"

namespace {

class CTestApp : public CRH5LADDERApp {
public:
    // The tests run the steps of start-up they need themselves.
    bool OnInit() override {
        wxInitAllImageHandlers();
        g_strAppDir = TestProgramDir();
        return true;
    }
    int OnExit() override { return 0; }
};

void AssertToFailure(const wxString& strFile, int nLine, const wxString& strFunc, const wxString& strCond,
                     const wxString& strMsg) {
    ADD_FAILURE_AT(strFile.utf8_str(), nLine)
        << "wx assert in " << strFunc.utf8_str() << ": " << strCond.utf8_str() << " " << strMsg.utf8_str();
}

}  // namespace

CRH5LADDERApp& wxGetApp() {
    return *static_cast<CRH5LADDERApp*>(wxApp::GetInstance());
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Settings, recent files and the desktop registration of the editor under test stay in a
    // scratch home, never the user's. So does the temporary folder: the hand-over file there is read
    // by every start-up, and one left by a test program running beside this one would open its
    // program here.
    static CScratchDir s_home;
    setenv("XDG_CONFIG_HOME", s_home.File("config").c_str(), 1);
    setenv("XDG_DATA_HOME", s_home.File("data").c_str(), 1);
    std::filesystem::create_directory(s_home.File("tmp"));
    setenv("TMPDIR", s_home.File("tmp").c_str(), 1);
    wxApp::SetInstance(new CTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "cannot start the window system (is DISPLAY set?)\n");
        return 2;
    }
    wxSetAssertHandler(AssertToFailure);
    wxLog::SetActiveTarget(new wxLogStderr);
    const int nResult = RUN_ALL_TESTS();
    WaitForDesktopCacheRefresh();  // the cache tools write into the scratch home
    wxTheApp->OnExit();
    wxEntryCleanup();
    return nResult;
}
