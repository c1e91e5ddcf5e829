// The text-screen editor as a user works it: characters typed, glyphs and fields placed, a phone row
// written, and what OK, Cancel and its question leave in the program; the user-glyph and phone-text
// dialogs; the painted LCD and palettes of both layouts.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>

#include "core/message_dlg.h"
#include "core/rh5ladder_app.h"
#include "model/user_glyph_edit.h"
#include "panel/lcd_builtin_glyphs.h"
#include "res/command_ids.h"
#include "res/dialog_ids.h"
#include "res/screen_field_ids.h"
#include "support/expect_window.h"
#include "support/frame_fixture.h"
#include "support/settle.h"
#include "tables/hmi_screen_dlg.h"
#include "tables/lcd_glyph_dlg.h"
#include "tables/name_dlg.h"

using namespace std::string_literals;

namespace {

// Halves round down, so the point lies inside any rectangle at least one pixel wide and high.
// Clicks on the LCD and palettes are aimed with it, and so is the pixel sampled in the painting
// test.
wxPoint Centre(const wxRect& rc) {
    return rc.GetTopLeft() + wxPoint(rc.width / 2, rc.height / 2);
}

// A row is 16 bytes with no terminating zero, so the length is given. Field marks such as 0xF1 and
// glyph pairs that begin with 0xFF come through unchanged and can be compared with a literal.
std::string ScreenRow(const TextScreen& screen, int r) {
    return std::string(reinterpret_cast<const char*>(screen.m_text[r]), 16);
}

// SetSelection on a wxChoice sends no event, so the event of a user's pick is built here and sent
// from the list itself, from where it climbs to the dialog. Choosing the entry already shown
// therefore still reaches the handler, which the field list test relies on.
void Choose(wxWindow& dlg, int nListId, int nEntry) {
    auto* pChoice = dynamic_cast<wxChoice*>(dlg.FindWindow(nListId));
    ASSERT_NE(pChoice, nullptr);
    pChoice->SetSelection(nEntry);
    wxCommandEvent event(wxEVT_CHOICE, nListId);
    event.SetInt(nEntry);
    event.SetEventObject(pChoice);
    pChoice->ProcessWindowEvent(event);
}

// The id must belong to a control of the dialog, since the window found is used directly. The
// handler has run, with any prompt it opened, by the time this returns.
void Press(wxWindow& dlg, int nButtonId) {
    wxCommandEvent event(wxEVT_BUTTON, nButtonId);
    event.SetEventObject(dlg.FindWindow(nButtonId));
    dlg.FindWindow(nButtonId)->ProcessWindowEvent(event);
}

class TextScreenDlgTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the
        // font.
        ASSERT_TRUE(wxGetApp().OpenGlyphFont());
        LoadBuiltinGlyphs();
        OpenProgram();
        std::memcpy(&m_pView->m_program.Line(0).m_byCoilPrefix, "\x07T01", 4);
        m_pView->m_blockTables.Record(BlockTable::T, 1)[1] = 0x11;
        // A lone marked byte, by which the OK test sees that the user glyphs survive the trip
        // through the editor.
        m_pView->m_userGlyphs[3][5] = 0x42;
        // Comes last, so that a modified mark found later stems from the test's own work.
        m_pDoc->Modify(false);
    }
    // Runs command 32773 with the user's work in the shown editor; further prompts follow in order.
    template <class... Answers>
    void RunEditor(std::function<void(CHmiScreenDlg&)> work, const Answers&... answers) {
        // The work calls OnOK or OnCancel itself, so the wxID_CANCEL given here says nothing about
        // what was stored.
        const CExpectWindow<CHmiScreenDlg> editor(wxID_CANCEL, [&](CHmiScreenDlg& dlg) {
            dlg.Show();
            ASSERT_TRUE(WaitForSettledLayout(dlg, "the text screen editor"));
            work(dlg);
            // Read before the Hide below, which would make it false every time.
            m_bShownAtEnd = dlg.IsShown();
            dlg.Hide();
        });
        // The editor's expectation goes in first because its dialog opens first. The prompts open
        // while its work is still running and use up the answers one by one.
        wxTestingModalHook hook;
        hook.AddExpectation(editor);
        (hook.AddExpectation(answers), ...);
        Command(res::ID_TEXT_SCREENS);
        // Reports answers left over, so a test also fails when a prompt it expects never appears.
        hook.CheckUnmetExpectations();
    }
    // Counts from 1, while the editor's tabs and Model().Screen() count from 0: tab 1 is
    // Screen(2), the screen named H02.
    const TextScreen& Screen(int n) const { return m_pView->m_textScreens[n]; }

    // Whether the editor was still open after the work, which tells a refused OK or Cancel from
    // one that closed it.
    bool m_bShownAtEnd = false;
};

TEST_F(TextScreenDlgTest, OkStoresTheComposedScreensFlagsAndGlyphs) {
    // However many screens and flags are changed, one OK adds a single undo step.
    const int nUndoBefore = m_pView->m_nUndoCount;
    RunEditor(
        [&](CHmiScreenDlg& dlg) {
            // The second argument is Shift: 'H' with it gives "H", 'I' without it gives "i", and
            // the keypad's 7 gives "7", which fills cells 0 to 2.
            EXPECT_TRUE(dlg.OnKeyDown('H', true));
            EXPECT_TRUE(dlg.OnKeyDown('I', false));
            EXPECT_TRUE(dlg.OnKeyDown(WXK_NUMPAD7, false));
            dlg.OnPaletteChange(PaletteKind::BuiltinGlyphs);
            EXPECT_FALSE(dlg.OnKeyDown('X', false));  // typing needs the character palette
            // The palette click inserts at the cursor, so the glyph's two bytes 0xFF 0x04 land in
            // cells 3 and 4. The LCD click then moves the cursor to cell 16, the start of row 1,
            // where the T01 field goes.
            dlg.OnLButtonDown(Centre(dlg.PaletteEntryRect(2)));
            dlg.OnLButtonDown(Centre(dlg.LcdCellRect(16)));
            ASSERT_EQ(dlg.ListEntries(int(FieldList::T)).size(), 4u);  // T01's three forms and " "
            Choose(dlg, 1126, 1);                                      // T01's current-value row
            // The next screen gets a phone row and its in-use check.
            auto* pTabs = dynamic_cast<wxNotebook*>(dlg.FindWindow(res::IDC_SCREEN_TABS));
            // SetSelection on a notebook sends the page events, so the editor follows by itself. A
            // check box's SetValue sends none, hence the event built by hand below.
            pTabs->SetSelection(1);
            EXPECT_EQ(dlg.Model().Screen(), 1);
            auto* pInUse = dynamic_cast<wxCheckBox*>(dlg.FindWindow(res::IDC_SCREEN_IN_USE));
            pInUse->SetValue(true);
            wxCommandEvent check(wxEVT_CHECKBOX, res::IDC_SCREEN_IN_USE);
            check.SetInt(1);
            pInUse->ProcessWindowEvent(check);
            Press(dlg, res::IDC_PHONE_ROW);
            EXPECT_TRUE(dlg.OnOK());
        },
        CExpectWindow<CNameDlg>(wxID_OK, [](CNameDlg& name) { name.GetEdit()->SetValue("0123456789"); }));

    EXPECT_EQ(ScreenRow(Screen(1), 0), "Hi7\xFF\x04           ");
    EXPECT_EQ(ScreenRow(Screen(1), 1), "\xF1T01 1          ");
    // The literal is split because a hex escape takes in every hex digit after it: "\xF30123"
    // would be read as one number. The row is the mark, ten digits and five blanks, 16 bytes in
    // all.
    EXPECT_EQ(ScreenRow(Screen(2), 0),
              "\xF3"
              "0123456789     ");
    EXPECT_EQ(ScreenRow(Screen(3), 0), std::string(16, ' '));
    // Screen 1 was written to but its box was never ticked: putting text on a screen does not mark
    // it in use.
    EXPECT_EQ(m_pView->m_blockTables.Record(BlockTable::H, 1)[1], SCREEN_NOT_IN_USE);
    EXPECT_EQ(m_pView->m_blockTables.Record(BlockTable::H, 2)[1], SCREEN_IN_USE);
    EXPECT_EQ(m_pView->m_userGlyphs[3][5], 0x42);
    EXPECT_EQ(m_pView->m_nUserGlyphs, 60);
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(m_pView->m_nUndoCount, nUndoBefore + 1);
}

TEST_F(TextScreenDlgTest, CancelAfterAChangeAsksFirst) {
    // Yes stores and closes, No drops the change and closes, Cancel goes back to the open editor
    // with nothing stored.
    struct Case {
        int nAnswer;
        bool bStored;
        bool bStaysOpen;
    } const cases[] = {{wxID_YES, true, false}, {wxID_NO, false, false}, {wxID_CANCEL, false, true}};
    for (const Case& c : cases) {
        // The Yes case leaves a 'Q' in the program, so the 4 rows of 16 are blanked before each
        // case. Otherwise the No and Cancel cases would find that 'Q' and fail.
        std::memset(m_pView->m_textScreens[1].m_text, ' ', 64);
        m_pDoc->Modify(false);
        RunEditor(
            [&](CHmiScreenDlg& dlg) {
                dlg.OnKeyDown('Q', true);
                dlg.OnCancel();
            },
            wxExpectModal<wxMessageDialog>(c.nAnswer));
        EXPECT_EQ(Screen(1).m_text[0][0] == 'Q', c.bStored) << c.nAnswer;
        EXPECT_EQ(m_pDoc->IsModified(), c.bStored) << c.nAnswer;
        EXPECT_EQ(m_bShownAtEnd, c.bStaysOpen) << c.nAnswer;
    }
    // Without a change it closes at once.
    RunEditor([](CHmiScreenDlg& dlg) { dlg.OnCancel(); });
    // No answer was given to this run, so a question would fail it as an unexpected dialog.
    EXPECT_FALSE(m_bShownAtEnd);
}

TEST_F(TextScreenDlgTest, ClearingAScreenAsksFirst) {
    for (int nAnswer : {wxID_NO, wxID_YES}) {
        // Row 2 begins at byte 2 * 16 = 32, the one checked in the model below. Text placed in the
        // program before the editor opens does not count as a change, so after No the model is
        // still unmodified.
        std::memcpy(m_pView->m_textScreens[1].m_text[2], "ABC", 3);
        RunEditor(
            [&](CHmiScreenDlg& dlg) {
                Press(dlg, res::IDC_CLEAR_SCREEN);
                EXPECT_EQ(dlg.Model().Modified(), nAnswer == wxID_YES);
                EXPECT_EQ(dlg.Model().Bytes(0)[32], nAnswer == wxID_YES ? ' ' : 'A');
                EXPECT_TRUE(dlg.OnOK());
            },
            wxExpectModal<wxMessageDialog>(nAnswer));
        EXPECT_EQ(Screen(1).m_text[2][0], nAnswer == wxID_YES ? ' ' : 'A');
    }
}

TEST_F(TextScreenDlgTest, OkShowsTheFirstPhoneScreenWithAGlyphAndStaysOpen) {
    // A phone row, marked 0xF3, and a glyph pair on the same screen: the combination that OK
    // refuses. Array index 3 is tab 2 and is called H03 in the message.
    std::memcpy(m_pView->m_textScreens[3].m_text[0],
                "\xF3"
                "555",
                4);
    std::memcpy(m_pView->m_textScreens[3].m_text[2], "\xFF\x01", 2);
    wxString strShown;
    RunEditor(
        [&](CHmiScreenDlg& dlg) {
            EXPECT_FALSE(dlg.OnOK());
            EXPECT_EQ(dlg.Model().Screen(), 2);
            EXPECT_EQ(dynamic_cast<wxNotebook*>(dlg.FindWindow(res::IDC_SCREEN_TABS))->GetSelection(), 2);
        },
        CExpectWindow<CMessageDlg::CWindow>(res::IDC_MSG_OK,
                                            [&](CMessageDlg::CWindow& msg) { strShown = msg.GetText(); }));
    EXPECT_NE(strShown.Find("H03"), wxNOT_FOUND) << strShown;
    EXPECT_TRUE(m_bShownAtEnd);
    EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(TextScreenDlgTest, ThePhoneRowButtonAndTheCommandKnowTheirLimits) {
    RunEditor([&](CHmiScreenDlg& dlg) {
        auto* pTabs = dynamic_cast<wxNotebook*>(dlg.FindWindow(res::IDC_SCREEN_TABS));
        // Tabs 19 and 20 lie on either side of the limit: screen 20 is the last that may take a
        // phone row.
        pTabs->SetSelection(19);
        EXPECT_TRUE(dlg.FindWindow(res::IDC_PHONE_ROW)->IsEnabled());
        pTabs->SetSelection(20);
        EXPECT_FALSE(dlg.FindWindow(res::IDC_PHONE_ROW)->IsEnabled());
        auto* pBox = dynamic_cast<wxTextCtrl*>(dlg.FindWindow(res::IDC_PHONE_TEXT));
        // Eleven characters fit. Setting twelve leaves the box with the eleven it had.
        pBox->SetValue("01234567890");
        pBox->SetValue("012345678901");
        EXPECT_EQ(pBox->GetValue(), "01234567890");
    });
    // Monitoring is tried first and switched off second, so the flag is clear again when the test
    // ends.
    for (int bMonitoring : {1, 0}) {
        wxUpdateUIEvent event(res::ID_TEXT_SCREENS);
        event.SetEventObject(m_pFrame);
        m_pView->m_bMonitoring = uint8_t(bMonitoring);
        m_pFrame->ProcessWindowEvent(event);
        EXPECT_EQ(event.GetEnabled(), !bMonitoring);
    }
}

// A list's entry goes in once per choice: the entry it shows already inserts nothing when chosen
// again, and another register number offers the form already shown afresh.
TEST_F(TextScreenDlgTest, AFieldListTakesEachChoiceOnce) {
    RunEditor([&](CHmiScreenDlg& dlg) {
        // Cell 16 is the start of row 1. A field takes a whole row of 16, so the cursor goes to
        // 32, then 48, and after row 3 wraps round to 0.
        dlg.Model().SetCursor(16);
        Choose(dlg, 1126, 1);  // T01's current-value row in row 1
        ASSERT_EQ(dlg.Model().Cursor(), 32);
        Choose(dlg, 1126, 1);
        EXPECT_EQ(dlg.Model().Cursor(), 32) << "the shown entry again";
        EXPECT_EQ(dlg.Model().Bytes(0)[32], ' ');
        Choose(dlg, 1126, 0);  // the set-value row goes into row 2
        EXPECT_EQ(dlg.Model().Bytes(0)[32], 0xF0);

        Choose(dlg, res::IDC_FIELDS_DR_NUMBER, 0);
        Choose(dlg, 1290, 1);  // DR01's current-value row in row 3
        // The row reads 0xF1, 'D', '0', '1', so offset 3 is the last digit of the register number.
        EXPECT_EQ(dlg.Model().Bytes(0)[48 + 3], '1');
        Choose(dlg, res::IDC_FIELDS_DR_NUMBER, 1);
        Choose(dlg, 1290, 1);  // the same form for DR02, in row 0
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(dlg.Model().Bytes(0)), 4),
                  "\xF1"
                  "D02");
    });
}

// "R01 Setting" writes the clock switch's three rows, whichever row the cursor is on: from the cursor's
// row when three rows fit below it, else on the last three rows, which hold the cursor's row.
TEST_F(TextScreenDlgTest, TheClockSwitchsSettingGoesInAsItsThreeRows) {
    std::memcpy(&m_pView->m_program.Line(1).m_byCoilPrefix, "\x07R01", 4);
    m_pView->m_blockTables.Record(BlockTable::R, 1)[1] = 0x10;
    const std::string rows[3] = {"\xF0R01 1" + std::string(10, ' '), "\xF0R01 2" + std::string(10, ' '),
                                 "\xF0R01 3" + std::string(10, ' ')};
    for (const int nCursorRow : {0, 1, 2, 3}) {
        SCOPED_TRACE(nCursorRow);
        // The work never calls OnOK, so the program keeps its blank screen and each cursor row
        // starts from the same state.
        RunEditor([&](CHmiScreenDlg& dlg) {
            ASSERT_EQ(dlg.ListEntries(int(FieldList::R)).size(), 3u);  // Setting, current value, " "
            dlg.Model().SetCursor(16 * nCursorRow + 4);
            Choose(dlg, 1128, 0);
            // Three rows fit from row 0 or row 1 at the latest: cursor rows 2 and 3 both give 1,
            // filling rows 1 to 3. The cursor's column, 4 here, does not shift the text.
            const int nFirst = std::min(nCursorRow, 1);
            for (int r = 0; r < 4; ++r) {
                const uint8_t* b = dlg.Model().Bytes(0) + 16 * r;
                const std::string row(reinterpret_cast<const char*>(b), 16);
                EXPECT_EQ(row, r >= nFirst && r < nFirst + 3 ? rows[r - nFirst] : std::string(16, ' ')) << r;
            }
            // The cursor lands after the last row written: 3 * 16 = 48 from row 0, while from row
            // 1 it reaches 64, the end of the screen, and wraps to 0.
            EXPECT_EQ(dlg.Model().Cursor(), nFirst == 0 ? 48 : 0);
        });
    }
}

// The register numbers show whole, and the tab strip shows a good part of the 31 screens at a time.
TEST_F(TextScreenDlgTest, TheRegisterListAndTheTabStripShowTheirEntries) {
    for (int bLarge : {1, 0}) {
        m_pView->m_bLargeFonts = bLarge;
        RunEditor([&](CHmiScreenDlg& dlg) {
            wxWindow* pNumber = dlg.FindWindow(res::IDC_FIELDS_DR_NUMBER);
            EXPECT_GE(pNumber->GetSize().x, pNumber->GetBestSize().x) << "large " << bLarge;
            auto* pTabs = dynamic_cast<wxNotebook*>(dlg.FindWindow(res::IDC_SCREEN_TABS));
            // Probes the strip every 2 pixels at a height of 12. The set counts each tab once
            // however many probes hit it, and a miss gives -1, which is left out.
            std::set<int> shown;
            for (int x = 0; x < pTabs->GetSize().x; x += 2)
                if (const int n = pTabs->HitTest(wxPoint(x, 12)); n >= 0)
                    shown.insert(n);
            EXPECT_GE(shown.size(), 5u) << "large " << bLarge;
        });
    }
}

// Both layouts painted: the cells of a character, a built-in glyph and a field, and the palettes.
TEST_F(TextScreenDlgTest, TheLcdAndPalettesArePaintedAtTheirPlaces) {
    // Row 0 holds 'A' in cell 0, 'B' in cell 1, a glyph across cells 2 and 3, and blanks from cell
    // 4. In row 1 the field's mark is in cell 16 and its label begins at cell 17.
    std::memcpy(m_pView->m_textScreens[1].m_text[0], "AB\xFF\x05", 4);
    std::memcpy(m_pView->m_textScreens[1].m_text[1], "\xF1T01 1", 6);
    for (int bLarge : {1, 0}) {
        m_pView->m_bLargeFonts = bLarge;
        RunEditor([&](CHmiScreenDlg& dlg) {
            for (PaletteKind kind : {PaletteKind::DeviceChars, PaletteKind::BuiltinGlyphs}) {
                dlg.OnPaletteChange(kind);
                const wxSize size = dlg.GetClientSize();
                wxBitmap bitmap(size);
                {
                    // The inner block ends the DC's life, which releases the bitmap before it is
                    // converted to an image.
                    wxMemoryDC dc(bitmap);
                    dc.SetBackground(*wxLIGHT_GREY_BRUSH);
                    dc.Clear();
                    dlg.PaintScreen(dc);
                }
                const wxImage image = bitmap.ConvertToImage();
                // With the variable set, the four pictures, two layouts by two palettes, are also
                // saved for viewing. The checks do not depend on it.
                if (const char* pszDir = std::getenv("RH5_SHOT_DIR"))
                    image.SaveFile(wxString::Format("%s/text-screens-%s-%d.png", pszDir,
                                                    bLarge ? "large" : "small", int(kind)),
                                   wxBITMAP_TYPE_PNG);
                // Counts dark pixels. The light grey background stays above the limit of 100, so
                // only ink counts.
                auto blackIn = [&](const wxRect& rc) {
                    int n = 0;
                    for (int y = rc.y; y < rc.GetBottom(); ++y)
                        for (int x = rc.x; x < rc.GetRight(); ++x)
                            n += image.GetRed(x, y) < 100 ? 1 : 0;
                    return n;
                };
                EXPECT_GT(blackIn(dlg.LcdCellRect(0)), 10);  // 'A'
                EXPECT_EQ(blackIn(dlg.LcdCellRect(4)), 0);   // blank
                // The glyph spans two cells and its ink may lie mostly in one of them, so the two
                // counts are added.
                EXPECT_GT(blackIn(dlg.LcdCellRect(2)) + blackIn(dlg.LcdCellRect(3)), 10);
                EXPECT_GT(blackIn(dlg.LcdCellRect(17)), 10);      // 'T' of the field's label
                EXPECT_GT(blackIn(dlg.PaletteEntryRect(33)), 5);  // 'A' or a glyph
                // Full white at the centre shows that the LCD was painted there, since the bitmap
                // was cleared to grey.
                EXPECT_EQ(image.GetRed(Centre(dlg.LcdCellRect(4)).x, Centre(dlg.LcdCellRect(4)).y), 255);
            }
        });
    }
}

class GlyphDialogsTest : public CFrameTest {
protected:
    void SetUp() override {
        CFrameTest::SetUp();
        ASSERT_TRUE(wxGetApp().OpenGlyphFont());
    }
    // EXPECT is used because ASSERT needs a function that returns void. The 32 bytes are returned
    // as a string so that whole glyphs compare with one EXPECT_EQ.
    static std::string FontGlyph(uint8_t byLead, uint8_t byTrail) {
        uint8_t glyph[32];
        EXPECT_TRUE(ReadFontGlyph(byLead, byTrail, glyph));
        return std::string(reinterpret_cast<const char*>(glyph), 32);
    }
    static std::string Cell(const CLcdGlyphDlg& dlg, int k) {
        return std::string(reinterpret_cast<const char*>(dlg.m_edit.glyphs[k]), 32);
    }
};

TEST_F(GlyphDialogsTest, ConvertLoadsTheFontsGlyphsFromTheSelectedCell) {
    CLcdGlyphDlg dlg;
    ASSERT_TRUE(dlg.Create(m_pFrame, true));
    // Starts two cells before the end of the 60, so three characters fill 58, 59 and then 0, and
    // the selection moves on to 1.
    dlg.OnLButtonDown(Centre(dlg.CellRect(58)));
    EXPECT_EQ(dlg.m_edit.nSelected, 58);
    dlg.GetTextBox()->SetValue(wxString::FromUTF8("中文體"));
    dlg.OnConvert();
    EXPECT_EQ(Cell(dlg, 58), FontGlyph(0xD6, 0xD0));
    EXPECT_EQ(Cell(dlg, 59), FontGlyph(0xCE, 0xC4));
    EXPECT_EQ(Cell(dlg, 0), FontGlyph(0xCC, 0xE5));  // the traditional character's simplified glyph
    EXPECT_EQ(dlg.m_edit.nSelected, 1);
    EXPECT_TRUE(dlg.m_edit.bModified);
    EXPECT_TRUE(dlg.GetTextBox()->IsEmpty());

    // Plain letters yield no glyph: cells and selection stay as they are, yet the box is emptied
    // all the same.
    CLcdGlyphDlg plain;
    ASSERT_TRUE(plain.Create(m_pFrame, false));
    plain.GetTextBox()->SetValue("abc");
    plain.OnConvert();
    EXPECT_FALSE(plain.m_edit.bModified);
    EXPECT_EQ(plain.m_edit.nSelected, 0);
    EXPECT_TRUE(plain.GetTextBox()->IsEmpty());
}

TEST_F(GlyphDialogsTest, AShortTableGivesAMessageAndNoConversion) {
    const wxString strDir = wxFileName::CreateTempFileName("b2g");
    // CreateTempFileName creates the file as well as naming it, so it must go before a directory
    // can take the name.
    wxRemoveFile(strDir);
    ASSERT_TRUE(wxFileName::Mkdir(strDir));
    // The table holds a single two-byte entry. The temporary wxFile closes at the end of the
    // statement, so the bytes are on disk before OnConvert reads them.
    wxFile(wxFileName(strDir, BIG5_TO_GB_TABLE_NAME).GetFullPath(), wxFile::write).Write("\xA1\xA1", 2);
    const wxString strAppDir = g_strAppDir;
    g_strAppDir = strDir;
    CLcdGlyphDlg dlg;
    ASSERT_TRUE(dlg.Create(m_pFrame, true));
    dlg.GetTextBox()->SetValue(wxString::FromUTF8("中"));
    wxString strShown;
    wxTEST_DIALOG(dlg.OnConvert(),
                  CExpectWindow<CMessageDlg::CWindow>(
                      res::IDC_MSG_OK, [&](CMessageDlg::CWindow& msg) { strShown = msg.GetText(); }));
    // The program directory is put back before the checks, so other tests find their tables
    // whatever the outcome here.
    g_strAppDir = strAppDir;
    wxFileName::Rmdir(strDir, wxPATH_RMDIR_RECURSIVE);
    EXPECT_NE(strShown.Find("b2g.dat"), wxNOT_FOUND);
    EXPECT_FALSE(dlg.m_edit.bModified);
    // A failed conversion keeps the typed text, where a completed one empties the box.
    EXPECT_EQ(dlg.GetTextBox()->GetValue(), wxString::FromUTF8("中"));
}

TEST_F(GlyphDialogsTest, TheNameDialogTakesFifteenCharacters) {
    CNameDlg dlg;
    // Must be set before Create, which fills the edit box from it.
    dlg.m_strName = "old";
    ASSERT_TRUE(dlg.Create(m_pFrame));
    EXPECT_EQ(dlg.GetEdit()->GetValue(), "old");
    dlg.GetEdit()->SetValue("123456789012345");
    // The name follows the box at each change, with no OK needed. A sixteenth character is refused
    // in both.
    EXPECT_EQ(dlg.m_strName, "123456789012345");
    dlg.GetEdit()->SetValue("1234567890123456");
    EXPECT_EQ(dlg.GetEdit()->GetValue(), "123456789012345");
    EXPECT_EQ(dlg.m_strName, "123456789012345");
}

}  // namespace
