// Tests of the model selection dialog and the view's model command: what the dialog hands back,
// when it refuses OK, and the line-limit switch of the 200-line series.
#include "core/model_select_dlg.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "core/model_catalogue.h"
#include "core/rh5ladder_doc.h"
#include "core/rh5ladder_view.h"
#include "model/program_store.h"
#include "platform/ui/res_library.h"
#include "res/dialog_ids.h"
#include "support/catalogue_keys.h"
#include "support/dialog_answers.h"
#include "support/test_env.h"

namespace {

// A dialog window that is destroyed with the test, the way the framework destroys a closed one.
struct DialogHolder {
    // The dialog is made on the heap because Destroy() hands it to wxWidgets for deletion. Nothing
    // else may delete the pointer, and a copied holder would destroy the same window twice.
    DialogHolder() : pDlg(new CModelSelectDlg) {}
    ~DialogHolder() { pDlg->Destroy(); }
    CModelSelectDlg* operator->() const { return pDlg; }
    CModelSelectDlg* pDlg;
};

// Needs a dialog whose Create() has already run: the control is looked up by its numeric id, and
// the result of the cast is used without a null check.
wxString Description(const CModelSelectDlg& dlg) {
    return dynamic_cast<wxTextCtrl*>(dlg.FindWindow(res::IDC_MODEL_TEXT))->GetValue();
}

wxString ExpansionRange(const CModelSelectDlg& dlg) {
    return dynamic_cast<wxStaticText*>(dlg.FindWindow(res::IDC_MODEL_EXPANSION_RANGE))->GetLabel();
}

// The shipped catalogue, read the way the dialog reads it.
const ModelCatalogue& ShippedCatalogue(int nSeries) {
    // One slot per series, filled on first use and then shared by the tests, so nSeries must be 0
    // or 1. A slot that is still empty is read again on the next call.
    static ModelCatalogue catalogues[2];
    if (catalogues[nSeries].m_models.empty()) {
        CMessageDlg dlgMessage;
        ReadModelCatalogue(TestProgramDir(), nSeries, catalogues[nSeries], dlgMessage);
    }
    return catalogues[nSeries];
}

class ModelSelectDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
        // The cases pick models by fixed index, such as 16 in this series, so a shorter catalogue
        // has to stop the test here before an index runs past its end.
        ASSERT_GT(ShippedCatalogue(MODEL_SERIES_300).m_models.size(), 20u);
        // The limit is a global that the model command changes. It is set before and after each
        // test because a failed assertion can leave a test before its own reset.
        g_nLineLimit = PROG_MAX_LINES;
    }
    void TearDown() override { g_nLineLimit = PROG_MAX_LINES; }
};

TEST_F(ModelSelectDlgTest, OkHandsBackTheChoice) {
    struct Case {
        int nModelIn, nSeriesIn;
        int nPick, nExpansion, nSeries;  // what the user selects
        const char* pszRange;            // text 1303 for the expansion
    };
    // The upper end of the range is four times the expansion index in hex: 1 gives 04, 2 gives 08
    // and 3 gives 0C, while 0 shows 00-00. The rows also cover keeping the series, changing it in
    // both directions, and picking the model that was already selected.
    const Case cases[] = {
        {0, 0, 16, 2, 0, "X:01-08\r\nY:01-08"},
        {5, 0, 5, 0, 1, "X:00-00\r\nY:00-00"},
        {30, 1, 0, 3, 1, "X:01-0C\r\nY:01-0C"},
        {3, 1, 22, 1, 0, "X:01-04\r\nY:01-04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "model " << c.nModelIn << " picks " << c.nPick);
        DialogHolder dlg;
        // These members are the dialog's input and must be set before InitDialog(), which turns
        // them into the first selections. Expansion 1 is why the range starts as 01-04 in every
        // case.
        dlg->m_nModel = c.nModelIn;
        dlg->m_nSeries = c.nSeriesIn;
        dlg->m_nExpansion = 1;
        ASSERT_TRUE(dlg->Create(nullptr));
        dlg->InitDialog();
        // This stays the catalogue of the incoming series for the whole case. Choosing another
        // series in the open dialog does not reload the model list, so the later text and name are
        // still looked up here.
        const ModelCatalogue& catalogue = ShippedCatalogue(c.nSeriesIn);
        EXPECT_EQ(dlg->ModelList()->GetCount(), catalogue.m_models.size());
        EXPECT_EQ(dlg->ModelList()->GetSelection(), c.nModelIn);
        EXPECT_EQ(dlg->SeriesList()->GetSelection(), c.nSeriesIn);
        EXPECT_EQ(Description(*dlg.pDlg), catalogue.m_texts[size_t(c.nModelIn)]);
        EXPECT_EQ(ExpansionRange(*dlg.pDlg), "X:01-04\r\nY:01-04");
        EXPECT_EQ(wxWindow::FindFocus(), dlg->ModelList()) << "the arrow keys go through the models";

        // SetSelection() sends no event in wxWidgets, so each handler is called by hand after it,
        // as a user's click would cause.
        dlg->ModelList()->SetSelection(c.nPick);
        dlg->OnSelChangeModel();
        dlg->ExpansionList()->SetSelection(c.nExpansion);
        dlg->OnSelChangeExpansion();
        dlg->SeriesList()->SetSelection(c.nSeries);
        dlg->OnSelChangeSeries();
        EXPECT_EQ(Description(*dlg.pDlg), catalogue.m_texts[size_t(c.nPick)]);
        EXPECT_EQ(ExpansionRange(*dlg.pDlg), c.pszRange);

        // The dialog is never shown modally here, so the outcome of OnOK() is read from the return
        // code and from the members it fills.
        dlg->OnOK();
        EXPECT_EQ(dlg->GetReturnCode(), wxID_OK);
        EXPECT_EQ(dlg->m_nModel, c.nPick);
        EXPECT_EQ(dlg->m_nExpansion, c.nExpansion);
        EXPECT_EQ(dlg->m_nSeries, c.nSeries);
        EXPECT_EQ(dlg->m_strModelName, catalogue.m_models[size_t(c.nPick)].m_strName);
    }
}

TEST_F(ModelSelectDlgTest, SeriesListFollowsTheCallersLeave) {
    for (int bEnabled : {0, 1}) {
        DialogHolder dlg;
        dlg->m_bSeriesEnabled = bEnabled;
        ASSERT_TRUE(dlg->Create(nullptr));
        dlg->InitDialog();
        EXPECT_EQ(dlg->SeriesList()->IsEnabled(), bEnabled != 0);
    }
}

TEST_F(ModelSelectDlgTest, SeriesChoosesTheTypeFile) {
    CScratchDir dir;
    std::string strTypes[2];
    // Each series gets a type file with one record under a different name, so the name in the list
    // tells which file the dialog read.
    for (int nSeries : {MODEL_SERIES_300, MODEL_SERIES_200}) {
        const std::string strName = nSeries == MODEL_SERIES_200 ? "SMALL" : "FULL";
        std::string strRecord = "Mode=" + strName + "\n";
        for (const std::string& strKey : TYPE_KEYS)
            strRecord += strKey + "=0\n";
        std::ofstream(CatalogueTypePath(dir.Path().string(), nSeries).ToStdString()) << strRecord;
    }
    // The description path takes no series: both rounds share this one text, and its total of 1
    // matches the single record in each type file.
    std::ofstream(CatalogueDescriptionPath(dir.Path().string()).ToStdString()) << "Total=1\nthe one model\n";
    for (int nSeries : {MODEL_SERIES_300, MODEL_SERIES_200}) {
        DialogHolder dlg;
        dlg->m_strCatalogueDir = dir.Path().string();
        dlg->m_nSeries = nSeries;
        ASSERT_TRUE(dlg->Create(nullptr));
        dlg->InitDialog();
        ASSERT_EQ(dlg->ModelList()->GetCount(), 1u);
        EXPECT_EQ(dlg->ModelList()->GetString(0), nSeries == MODEL_SERIES_200 ? "SMALL" : "FULL");
        // The name is already filled in by InitDialog(), before any OK.
        EXPECT_EQ(dlg->m_strModelName, dlg->ModelList()->GetString(0));
    }
}

TEST_F(ModelSelectDlgTest, OkIsRefusedWithoutAModel) {
    CScratchDir emptyDir;
    struct Case {
        const char* pszWhat;
        bool bEmptyCatalogue;
        int nModel;
    };
    for (const Case& c : {Case{"a model index beyond the list", false, 99},
                          Case{"the catalogue files are missing", true, 0}}) {
        SCOPED_TRACE(c.pszWhat);
        DialogHolder dlg;
        dlg->m_nModel = c.nModel;
        dlg->m_nExpansion = 7;  // no such entry: shown as none
        if (c.bEmptyCatalogue)
            dlg->m_strCatalogueDir = emptyDir.Path().string();
        ASSERT_TRUE(dlg->Create(nullptr));
        if (c.bEmptyCatalogue) {
            // Missing files make InitDialog() show a message. It is answered here because it would
            // otherwise wait for a user, and the macro also fails the test if no message appears.
            wxTEST_DIALOG(dlg->InitDialog(), wxExpectAny(wxID_OK).Describe("message 61502"));
            EXPECT_EQ(dlg->ModelList()->GetCount(), 0u);
        } else {
            dlg->InitDialog();
        }
        EXPECT_EQ(dlg->ModelList()->GetSelection(), wxNOT_FOUND);
        EXPECT_TRUE(dlg->m_strModelName.empty());
        EXPECT_TRUE(Description(*dlg.pDlg).empty());
        EXPECT_EQ(dlg->ExpansionList()->GetSelection(), 0);

        // Cleared first, so that wxID_OK could come only from the OnOK() call below. A refusal
        // must also leave m_nModel as the caller set it, even at 99.
        dlg->SetReturnCode(0);
        dlg->OnOK();
        EXPECT_NE(dlg->GetReturnCode(), wxID_OK);
        EXPECT_EQ(dlg->m_nModel, c.nModel);
    }
}

// A view with its document; the document goes with the view.
struct ProgramView {
    ProgramView() : pView(std::make_unique<CRH5LADDERView>()), pDoc(new CRH5LADDERDoc) {
        pView->SetDocument(pDoc);
    }
    // wxWidgets deletes a document when its last view goes, but first asks whether to save a
    // modified one. Clearing the flag before pView is destroyed keeps that question from
    // appearing.
    ~ProgramView() { pDoc->Modify(false); }
    std::unique_ptr<CRH5LADDERView> pView;
    CRH5LADDERDoc* pDoc;
};

TEST_F(ModelSelectDlgTest, MonitoringEndsOnlyWhenTheUserAgrees) {
    for (int nAnswer : {wxID_NO, wxID_YES}) {
        SCOPED_TRACE(nAnswer == wxID_YES ? "yes" : "no");
        ProgramView program;
        // The dialog is given no pointer to this view, yet its OnOK() asks about the monitoring
        // and ends it. The program must therefore exist before OK is pressed.
        program.pView->m_bMonitoring = 1;
        DialogHolder dlg;
        ASSERT_TRUE(dlg->Create(nullptr));
        dlg->InitDialog();
        dlg->SetReturnCode(0);
        wxTEST_DIALOG(dlg->OnOK(), wxExpectModal<wxMessageDialog>(nAnswer).Describe("question 61630"));
        EXPECT_EQ(dlg->GetReturnCode() == wxID_OK, nAnswer == wxID_YES);
        EXPECT_EQ(program.pView->m_bMonitoring, nAnswer == wxID_YES ? 0 : 1);
    }
}

TEST_F(ModelSelectDlgTest, ModelCommandTakesTheChoiceAndSwitchesTheLineLimit) {
    struct Case {
        const char* pszWhat;
        int nLimitBefore, nRowsBefore;
        int nSeries;
        int nLimit, nRows;
    };
    // The rows are the line limit plus any extra rows, and a switch moves them by the difference
    // of 100: 302 becomes 202 and keeps its 2 extra rows. From 750 the sum would be 850, so it
    // stops at 800.
    const Case cases[] = {
        {"the 200-line series drops 100 rows", 300, 302, 1, 200, 202},
        {"the 300-line series adds them back", 200, 202, 0, 300, 302},
        {"the same series keeps the rows", 300, 305, 0, 300, 305},
        {"rows never pass 800", 200, 750, 0, 300, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        ProgramView program;
        CRH5LADDERView& view = *program.pView;
        // The global limit and the view's flag describe the same state and have to agree before
        // the command runs.
        g_nLineLimit = c.nLimitBefore;
        view.m_bLimit200 = c.nLimitBefore == 200;
        view.m_nRows = c.nRowsBefore;
        view.m_sysSet[SYSSET_IO_NUMBER] = 1;
        program.pDoc->m_nModelIndex = 4;
        program.pDoc->Modify(false);

        // Kept in a named variable because it plays the user and also records what the dialog
        // showed on opening, which is checked afterwards. It picks model 11 and expansion 2.
        const CExpectModelChoice user(11, c.nSeries, 2);
        wxTEST_DIALOG(view.OnSelectModel(), user);
        EXPECT_EQ(user.m_nModelShown, 4);
        EXPECT_EQ(user.m_nSeriesShown, c.nLimitBefore == 200 ? 1 : 0);
        EXPECT_EQ(user.m_nExpansionShown, 1);
        EXPECT_TRUE(user.m_bSeriesEnabledShown) << "an empty program fits either series";

        EXPECT_EQ(program.pDoc->m_nModelIndex, 11);
        EXPECT_EQ(program.pDoc->m_nModelCode, 0x10);
        EXPECT_EQ(program.pDoc->m_pModelInfo->m_strName, program.pDoc->m_pModels[11].m_strName);
        EXPECT_EQ(view.m_sysSet[SYSSET_IO_NUMBER], 2);
        EXPECT_TRUE(program.pDoc->IsModified());
        EXPECT_EQ(view.m_bLimit200, c.nSeries);
        EXPECT_EQ(g_nLineLimit, c.nLimit);
        EXPECT_EQ(view.m_nRows, c.nRows);
        // Four cells belong to each line, so the limit of 200 gives 800 cells and 300 gives 1200.
        EXPECT_EQ(view.m_nCells, 4 * c.nLimit);
        // The next round constructs its view before it sets its own limit, so the full limit has
        // to be back by then.
        g_nLineLimit = PROG_MAX_LINES;
    }
}

TEST_F(ModelSelectDlgTest, The200LineSeriesIsOfferedOnlyToAProgramThatFitsIt) {
    struct Case {
        const char* pszWhat;
        int nLine;
        const char* psz16;  // the line's 16 bytes; null leaves the program empty
        bool b200;
        bool bSeriesEnabled;
    };
    const Case cases[] = {
        {"an empty program", 0, nullptr, false, true},
        {"timers and markers up to 0F", 3, "T0F-M0F-I0C- T0F", false, true},
        {"an N marker", 5, "N01-            ", false, false},
        {"a timer above T0F", 2, "I01-         T10", false, false},
        {"a line from 200 on", 250, "I01-         Q01", false, false},
        {"a 200-line program may always go back", 5, "N01-            ", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        g_nLineLimit = c.b200 ? 200 : PROG_MAX_LINES;
        ProgramView program;
        CRH5LADDERView& view = *program.pView;
        view.m_bLimit200 = c.b200;
        // Line n starts at byte 16 * n. Exactly 16 bytes are copied without the terminating null,
        // so each text must be that long and the following line stays untouched.
        if (c.psz16)
            std::memcpy(view.m_lines + 16 * c.nLine, c.psz16, 16);
        // The last argument makes the user cancel, since only the state of the series list on
        // opening matters here.
        const CExpectModelChoice user(0, c.b200 ? 1 : 0, 0, false);
        wxTEST_DIALOG(view.OnSelectModel(), user);
        EXPECT_EQ(user.m_bSeriesEnabledShown, c.bSeriesEnabled);
    }
}

TEST_F(ModelSelectDlgTest, ModelCommandCancelledChangesNothing) {
    ProgramView program;
    CRH5LADDERView& view = *program.pView;
    program.pDoc->m_nModelIndex = 4;
    program.pDoc->m_nModelCode = 0x0A;
    program.pDoc->Modify(false);
    // Remembered rather than written as a number, because the count comes from the view's own
    // construction.
    const int nRows = view.m_nRows;
    wxTEST_DIALOG(view.OnSelectModel(), CExpectModelChoice(11, 1, 2, false));
    EXPECT_EQ(program.pDoc->m_nModelIndex, 4);
    EXPECT_EQ(program.pDoc->m_nModelCode, 0x0A);
    EXPECT_FALSE(program.pDoc->IsModified());
    EXPECT_EQ(view.m_bLimit200, 0);
    EXPECT_EQ(g_nLineLimit, PROG_MAX_LINES);
    EXPECT_EQ(view.m_nRows, nRows);
}

}  // namespace
