// Tests of the element-range test of the old firmware's reduced element set, which also decides
// whether a program may switch to the 200-line series.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cstring>
#include <functional>

#include "core/rh5ladder_view.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"
#include "support/expect_window.h"
#include "support/view_fixture.h"

namespace {

using ElementRangesTest = CViewTest;

// A program line from its 16 bytes: three contacts of [letter][two digits][link], then the coil's
// [prefix][letter][two digits].
void Line(CRH5LADDERView& v, int nLine, const char* psz16) {
    // Copies exactly 16 bytes without a terminator, so the text must be padded with spaces to that
    // length. Lines count from 0.
    std::memcpy(v.m_lines + 16 * nLine, psz16, 16);
}

uint8_t* Record(CRH5LADDERView& v, BlockTable table, int n) {
    // The pointer leads into the view's own tables, so writing through it changes the program. The
    // number is the one in the element's name: 3 for T03.
    return v.m_blockTables.Record(table, n);
}

// Runs code with no modal window expected: one that shows fails the test instead of waiting.
void WithoutDialogs(const std::function<void()>& code) {
    // The hook is given no expectations, so any modal dialog counts as a failure. It stays in
    // force until this function returns.
    wxTestingModalHook hook(__FILE__, __LINE__, "no dialog");
    code();
    hook.CheckUnmetExpectations();
}

TEST_F(ElementRangesTest, ElementsBeyondTheReducedSetAreFound) {
    // An nFits of 1 means that the whole program stays within the reduced set, 0 that something in
    // it does not. Numbers are hexadecimal: T1A lies above 0F, and M10 is the first marker past
    // it.
    struct Case {
        const char* pszWhat;
        std::function<void(CRH5LADDERView&)> build;
        int nFits;
    };
    const Case cases[] = {
        {"an empty program fits", [](CRH5LADDERView&) {}, 1},
        {"timers, counters, comparators and markers up to 0F fit",
         [](CRH5LADDERView& v) { Line(v, 0, "T0F-C0F-G0F- M0F"); }, 1},
        {"a timer contact above 0F", [](CRH5LADDERView& v) { Line(v, 3, "T1A-            "); }, 0},
        {"an inverted contact is not tested", [](CRH5LADDERView& v) { Line(v, 3, "t1A-            "); }, 1},
        {"a marker coil above 0F", [](CRH5LADDERView& v) { Line(v, 1, "I01-         M10"); }, 0},
        {"an N contact", [](CRH5LADDERView& v) { Line(v, 1, "N01-         Q01"); }, 0},
        {"a DR coil above 0F", [](CRH5LADDERView& v) { Line(v, 0, "I01-        DR10"); }, 0},
        {"an AS coil", [](CRH5LADDERView& v) { Line(v, 0, "I01-        AS01"); }, 0},
        {"P01 fits", [](CRH5LADDERView& v) { Line(v, 0, "I01-         P01"); }, 1},
        {"P02 does not", [](CRH5LADDERView& v) { Line(v, 0, "I01-         P02"); }, 0},
        {"a shift block", [](CRH5LADDERView& v) { Line(v, 0, "I01-         S01"); }, 0},
        {"a used line from 200 on", [](CRH5LADDERView& v) { Line(v, 200, "I01-         Q01"); }, 0},
        {"a vertical link from 200 on", [](CRH5LADDERView& v) { v.m_links[16 * 250 + 2] = LINK_DOWN; }, 0},
        {"a text screen showing M10",
         [](CRH5LADDERView& v) { std::memcpy(v.m_textScreens[1].m_text[0], "\xF0M10", 4); }, 0},
        {"a text screen showing M05 fits",
         [](CRH5LADDERView& v) { std::memcpy(v.m_textScreens[1].m_text[0], "\xF0M05", 4); }, 1},
        {"a text screen showing a data register",
         [](CRH5LADDERView& v) {
             // The literal is split because a hex escape takes in every hex digit that follows: in
             // one piece, D01 would be read as part of \xF1. The M of \xF0M10 is no hex digit, so
             // that text needs no split.
             std::memcpy(v.m_textScreens[15].m_text[2],
                         "\xF1"
                         "D01",
                         4);
         },
         0},
        {"a used timer in mode 8",
         [](CRH5LADDERView& v) {
             // The coil makes the timer a used one. The same record without it is not tested, as
             // the next case shows.
             Line(v, 0, "I01-         T01");
             // The high hex digit of byte 1 is the mode, so 0x81 is mode 8.
             Record(v, BlockTable::T, 1)[1] = 0x81;
         },
         0},
        {"an unused timer record is not tested",
         [](CRH5LADDERView& v) { Record(v, BlockTable::T, 1)[1] = 0x81; }, 1},
        {"a used counter reset by N01",
         [](CRH5LADDERView& v) {
             Line(v, 0, "I01-         C02");
             // The counter's reset input takes two bytes, the letter in byte 6 and the number in
             // byte 7, which together name N01.
             Record(v, BlockTable::C, 2)[6] = 'N';
             Record(v, BlockTable::C, 2)[7] = 1;
         },
         0},
        {"a used comparator in mode 6",
         [](CRH5LADDERView& v) {
             Line(v, 0, "I01-         G01");
             // Again the high digit is the mode: 0x62 is mode 6.
             Record(v, BlockTable::G, 1)[1] = 0x62;
         },
         0},
        {"a used link block on N markers",
         [](CRH5LADDERView& v) {
             Line(v, 0, "I01-         L01");
             Record(v, BlockTable::L, 1)[2] = 'N';
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        // A fresh view each time, so that a finding can come only from the case's own build.
        m_pView = std::make_unique<CRH5LADDERView>();
        c.build(View());
        // Starts at a value the check is not expected to return, so a call that never ran cannot
        // pass for an answer.
        int nFits = -1;
        // With 0 as the argument the check must answer silently, even for the programs that do not
        // fit.
        WithoutDialogs([&] { nFits = View().CheckElementRanges(0); });
        EXPECT_EQ(nFits, c.nFits);
    }
}

TEST_F(ElementRangesTest, TheFirstFindingIsToldOnlyWhenAsked) {
    // The prefix M and the letter U form the name MU, which the message is expected to give
    // without its number.
    Line(View(), 1, "I01-        MU01");
    Line(View(), 3, "T1A-            ");  // a later line: MU is the finding
    int nFits = -1;
    wxString strShown;
    // Makes a new expectation for each use, since each macro call needs its own. Both write to the
    // same strShown, so it has to be compared before the next message replaces it.
    const auto readMessage = [&] {
        return CExpectWindow<wxMessageDialog>(wxID_OK,
                                              [&](wxMessageDialog& dlg) { strShown = dlg.GetMessage(); });
    };
    wxTEST_DIALOG(nFits = View().CheckElementRanges(1), readMessage());
    EXPECT_EQ(nFits, 0);
    EXPECT_EQ(strShown, wxString::Format(LoadResString(res::IDS_RANGE_IN_PROGRAM), "MU"));

    // A timer record that names N01 is told as a block parameter, with the edition's word for timers.
    m_pView = std::make_unique<CRH5LADDERView>();
    Line(View(), 0, "I01-         T03");
    // The N is given in lower case and is still found, unlike the lower-case timer contact in a
    // program line, which is passed over.
    Record(View(), BlockTable::T, 3)[4] = 'n';
    wxTEST_DIALOG(nFits = View().CheckElementRanges(1), readMessage());
    EXPECT_EQ(nFits, 0);
    EXPECT_EQ(strShown,
              wxString::Format(LoadResString(res::IDS_RANGE_IN_BLOCKS), LoadResString(res::IDS_RANGE_TIMER)));

    // Lines from 200 on have no element to name.
    m_pView = std::make_unique<CRH5LADDERView>();
    Line(View(), 220, "I01-         Q01");
    // Telling is asked for here, yet no dialog may appear: the result is 0 without a message, so a
    // caller cannot take silence to mean that the program fits.
    WithoutDialogs([&] { nFits = View().CheckElementRanges(1); });
    EXPECT_EQ(nFits, 0);
}

}  // namespace
