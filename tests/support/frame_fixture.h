// Test support: the main frame under the virtual X server, with one program opened in it the way
// the editor opens one (its view's window made by the view's own creation step).
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/docview.h>

#include <memory>

#include "core/child_frame.h"
#include "core/ladder_canvas.h"
#include "core/main_frame.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "platform/ui/res_library.h"
#include "support/frame_commands.h"
#include "support/settle.h"
#include "support/test_env.h"

class CFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
        g_nLineLimit = 300;
        m_pManager = std::make_unique<wxDocManager>();
        m_pFrame = new CMainFrame(m_pManager.get());
        m_pFrame->Show();
    }
    void TearDown() override {
        if (m_pDoc) {
            m_pDoc->Modify(false);
            m_pDoc->DeleteAllViews();
        }
        if (!wxTheApp->IsScheduledForDestruction(m_pFrame))
            m_pFrame->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();  // deletes the destroyed windows
        m_pManager.reset();
        g_nLineLimit = 300;
    }

    // Opens one new program in the frame and makes it the active view.
    void OpenProgram() {
        m_pDoc = new CRH5LADDERDoc;
        m_pManager->AddDocument(m_pDoc);
        m_pView = new CRH5LADDERView;
        m_pView->SetDocument(m_pDoc);
        new CChildFrame(m_pDoc, m_pView, m_pFrame);
        ASSERT_TRUE(m_pView->OnCreate(m_pDoc, 0));
        m_pManager->ActivateView(m_pView, true);
        m_pCanvas = m_pView->m_pCanvas;
        ASSERT_NE(m_pCanvas, nullptr);
        // The tests read the view's window's size, which the frame's layout gives it in its own time.
        // A frame not shown yet has no layout to wait for: the program is opened before it shows.
        if (m_pFrame->IsShown())
            ASSERT_TRUE(WaitForSettledLayout(*m_pFrame, "the main frame with the program"));
        else
            wxYield();
    }

    void Command(int nId) { SendCommand(m_pFrame, nId); }
    bool Checked(int nId) { return CommandChecked(m_pFrame, nId); }

    std::unique_ptr<wxDocManager> m_pManager;
    CMainFrame* m_pFrame = nullptr;
    CRH5LADDERDoc* m_pDoc = nullptr;
    CRH5LADDERView* m_pView = nullptr;
    CLadderCanvas* m_pCanvas = nullptr;
};
