// The view's timer handler: the ids it serves, what each tick does to the view's state and timers,
// and the ticks it holds back while the element dialog is open or an exchange is running.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <chrono>
#include <thread>

#include "link/view_timer_ids.h"
#include "support/view_fixture.h"

namespace {

class ViewTimerTest : public CViewTest {};

TEST_F(ViewTimerTest, AOneShotTickWhileTheElementDialogIsOpenComesBackAfterItClosed) {
    // The download flag stands for the work the tick does: cleared means the tick ran, still set
    // means it was held back.
    View().m_bDownloading = 1;
    View().SetViewTimer(TIMER_DOWNLOAD, 400, true);
    View().KillViewTimer(TIMER_DOWNLOAD);  // as the toolkit stops a one-shot when it fires
    View().m_bInBlockDialog = 1;
    View().OnTimer(TIMER_DOWNLOAD);
    EXPECT_EQ(View().m_bDownloading, 1) << "the tick ran while the dialog was open";
    // The timer had already stopped, so being set again proves that the handler armed it anew.
    // Without that a one-shot tick held back would never return, and the download would stay
    // pending.
    EXPECT_TRUE(View().IsViewTimerSet(TIMER_DOWNLOAD)) << "the tick was lost";

    View().m_bInBlockDialog = 0;
    View().OnTimer(TIMER_DOWNLOAD);
    EXPECT_EQ(View().m_bDownloading, 0);
    EXPECT_FALSE(View().IsViewTimerSet(TIMER_DOWNLOAD));
}

TEST_F(ViewTimerTest, ATickDuringAnExchangeIsDeferredOrDroppedNeverRunInsideIt) {
    View().m_bUploading = 1;
    // The blink is armed beforehand, since dropping a tick must leave the running timer alone. The
    // upload timer is not armed at all, so finding it set below shows the deferral.
    View().SetViewTimer(TIMER_LCD_BLINK, 400);
    {
        // The hold lasts as long as this object. The inner braces end it before the last tick,
        // which must then run.
        CRH5LADDERView::CTickHold exchange(View());
        View().OnTimer(TIMER_UPLOAD);     // one-shot: deferred
        View().OnTimer(TIMER_LCD_BLINK);  // periodic: dropped, its next tick comes anyway
        EXPECT_EQ(View().m_bUploading, 1);
        EXPECT_EQ(View().m_bLcdBlink, 0);
        EXPECT_TRUE(View().IsViewTimerSet(TIMER_UPLOAD));
        EXPECT_TRUE(View().IsViewTimerSet(TIMER_LCD_BLINK));
    }
    View().OnTimer(TIMER_UPLOAD);
    EXPECT_EQ(View().m_bUploading, 0);
    EXPECT_FALSE(View().IsViewTimerSet(TIMER_UPLOAD));
}

TEST_F(ViewTimerTest, IdsOutsideTheTableAreIgnoredAndNeverArmed) {
    // The open dialog is the state in which held ticks get their timer armed again, so it is here
    // that an unknown id could wrongly be armed.
    View().m_bInBlockDialog = 1;
    for (int nId : {0, 3, 4, 9, 19, 99, 102, 999}) {
        View().OnTimer(nId);
        EXPECT_FALSE(View().IsViewTimerSet(nId)) << nId;
    }
}

// One row per fixed timer whose tick changes the view's own state: what is set before, and what
// the tick leaves.
struct TickCase {
    // Describes the row and is printed with any failure in it, which is how a failing row is told
    // from the others.
    const char* szSentence;
    int nId;
    // Plain function pointers, so the lambdas in the table must not capture anything; all they
    // need is the view passed in.
    void (*pArrange)(CRH5LADDERView&);
    void (*pCheck)(CRH5LADDERView&);
};

const TickCase TICK_CASES[] = {
    {"the monitoring start polls every 100 ms and starts both value timers", TIMER_MONITOR_START,
     [](CRH5LADDERView& v) { v.SetViewTimer(TIMER_MONITOR_START, 1000, true); },
     [](CRH5LADDERView& v) {
         // The timer was armed by the row's first lambda; the tick stops it before handing over to
         // the three lasting timers.
         EXPECT_FALSE(v.IsViewTimerSet(TIMER_MONITOR_START));
         EXPECT_TRUE(v.IsViewTimerSet(TIMER_DEVICE_POLL));
         EXPECT_TRUE(v.IsViewTimerSet(TIMER_MONITOR_VALUES));
         EXPECT_TRUE(v.IsViewTimerSet(TIMER_MONITOR_BLOCKS));
     }},
    {"a click on the panel LCD leaves the device poll set and shows page 0", TIMER_LCD_TEXT_SCREEN,
     [](CRH5LADDERView& v) {
         v.SetViewTimer(TIMER_LCD_TEXT_SCREEN, 20, true);
         v.m_nLcdPage = 3;
     },
     [](CRH5LADDERView& v) {
         EXPECT_FALSE(v.IsViewTimerSet(TIMER_LCD_TEXT_SCREEN));
         EXPECT_TRUE(v.IsViewTimerSet(TIMER_DEVICE_POLL));
         EXPECT_EQ(v.m_bScreenView, 1);
         EXPECT_EQ(v.m_nLcdPage, 0);
     }},
    {"the password-lock notice ends on its first tick", TIMER_LCD_NOTICE,
     [](CRH5LADDERView& v) {
         v.SetViewTimer(TIMER_LCD_NOTICE, 1000, true);
         v.m_bLcdMessage = 1;
         v.m_nLcdPage = 5;
     },
     [](CRH5LADDERView& v) {
         EXPECT_FALSE(v.IsViewTimerSet(TIMER_LCD_NOTICE));
         EXPECT_EQ(v.m_bLcdMessage, 0);
         EXPECT_EQ(v.m_nNoticeTicks, 0);
         EXPECT_EQ(v.m_nLcdPage, 0);
     }},
    {"the blink flips its phase", TIMER_LCD_BLINK, [](CRH5LADDERView& v) { v.m_bLcdBlink = 0; },
     [](CRH5LADDERView& v) { EXPECT_EQ(v.m_bLcdBlink, 1); }},
    {"the LCD restore puts the saved screen back with the cursor home", TIMER_LCD_RESTORE,
     [](CRH5LADDERView& v) {
         // Cell 0 and cell 40 get different glyphs. After the tick the cursor has moved from 40 to
         // 0, and the glyph kept under it must be 700, the one from cell 0.
         v.m_lcdCopy[0] = 700;
         v.m_lcdCopy[40] = 701;
         // A value unlike the saved 701, so the check can tell that the cell was really
         // overwritten.
         v.m_lcd[40] = 5;
         v.m_nLcdCursor = 40;
         v.m_nLcdPage = 2;
     },
     [](CRH5LADDERView& v) {
         EXPECT_EQ(v.m_lcd[40], 701);
         EXPECT_EQ(v.m_nLcdCursor, 0);
         EXPECT_EQ(v.m_nLcdCursorGlyph, 700);
         EXPECT_EQ(v.m_nLcdPage, 0);
     }},
    {"the ladder editor gets the four edited cells back at the cursor's element", TIMER_LCD_REOPEN_LADDER,
     [](CRH5LADDERView& v) {
         // Cell 18 lies in the element of cells 16 to 19. Edited cells 3 to 6 go back there, so
         // the cursor's glyph becomes 600 + 2 = 602.
         v.m_nLcdCursor = 18;
         for (int i = 0; i < 4; ++i)
             v.m_lcdEdit[3 + i] = 600 + i;
     },
     [](CRH5LADDERView& v) {
         for (int i = 0; i < 4; ++i)
             EXPECT_EQ(v.m_lcd[16 + i], 600 + i);
         EXPECT_EQ(v.m_nLcdCursorGlyph, 602);
     }},
    {"the end of the line-status overlay restores the listing and restarts the blink at phase 0",
     TIMER_LCD_RESTORE_BLINK,
     [](CRH5LADDERView& v) {
         v.m_nLcdLevel = 2;
         v.m_nLcdItem = 1;
         v.m_nLcdPage = 0;
         v.m_bLineStatusShown = 1;
         // Starts at 1, so that 0 afterwards shows the phase was reset.
         v.m_bLcdBlink = 1;
         v.m_lcdCopy[3] = 650;
         v.m_nLcdCursor = 3;
     },
     [](CRH5LADDERView& v) {
         EXPECT_EQ(v.m_bLineStatusShown, 0);
         EXPECT_EQ(v.m_bLcdBlink, 0);
         EXPECT_EQ(v.m_lcd[3], 650);
         EXPECT_EQ(v.m_nLcdCursorGlyph, 650);
         EXPECT_TRUE(v.IsViewTimerSet(TIMER_LCD_BLINK));
     }},
    {"a value timer stops itself once monitoring has ended", TIMER_MONITOR_VALUES,
     [](CRH5LADDERView& v) { v.SetViewTimer(TIMER_MONITOR_VALUES, 800); },
     [](CRH5LADDERView& v) { EXPECT_FALSE(v.IsViewTimerSet(TIMER_MONITOR_VALUES)); }},
    {"a block-value timer keeps running while monitoring", TIMER_MONITOR_BLOCKS,
     [](CRH5LADDERView& v) {
         v.m_bMonitoring = 1;
         v.SetViewTimer(TIMER_MONITOR_BLOCKS, 800);
     },
     [](CRH5LADDERView& v) {
         EXPECT_TRUE(v.IsViewTimerSet(TIMER_MONITOR_BLOCKS));
         v.m_bMonitoring = 0;
     }},
    {"an upload tick ends the upload whatever the firmware", TIMER_UPLOAD,
     [](CRH5LADDERView& v) {
         // A version below 3 together with a pending upload; the flag has to be cleared on this
         // path too, or the view would stay in its uploading state.
         v.m_fFirmwareVersion = 2.5f;
         v.m_bUploading = 1;
     },
     [](CRH5LADDERView& v) { EXPECT_EQ(v.m_bUploading, 0); }},
};

TEST_F(ViewTimerTest, EachTickDoesWhatItsTimerIsFor) {
    for (const TickCase& row : TICK_CASES) {
        SCOPED_TRACE(row.szSentence);
        // Each row gets a new view, so timers and flags left by one row cannot help or spoil the
        // next.
        m_pView = std::make_unique<CRH5LADDERView>();
        row.pArrange(View());
        View().OnTimer(row.nId);
        row.pCheck(View());
    }
}

TEST_F(ViewTimerTest, WhileMonitoringTheDevicePollCountsTheActiveTextScreens) {
    View().m_bMonitoring = 1;
    // The arrays count from 0 and the elements from 1: index 1 is H02 and index 6 is H07. H02 is
    // also set in the previous state, so only H07 counts as new.
    View().m_elemState.m_h[1] = 1;  // H02, on since the last poll
    View().m_elemState.m_hPrev[1] = 1;
    View().m_elemState.m_h[6] = 1;  // H07, just come on
    g_bLinkLost = 1;                // no relay here: the tick's poll worker reads nothing
    View().OnTimer(TIMER_DEVICE_POLL);
    // The worker must have finished before the link flag is cleared, or it could still be running
    // when the flag says there is a relay to read.
    View().JoinPollWorker();
    g_bLinkLost = 0;
    EXPECT_EQ(View().m_nActiveScreens, 2);
    // The screen that has just come on is the one shown, 7, while the first active one stays the
    // lowest, 2.
    EXPECT_EQ(View().m_nTextScreen, 7);
    EXPECT_EQ(View().m_nFirstActiveScreen, 2);
    EXPECT_EQ(View().m_nNewActiveScreen, 7);
    View().m_bMonitoring = 0;
}

TEST_F(ViewTimerTest, ARealTimerReachesTheHandlerWithItsId) {
    View().m_bLcdBlink = 0;
    // Five milliseconds keep the test short; the handler is not called directly here but through
    // the toolkit's own timer event.
    View().SetViewTimer(TIMER_LCD_BLINK, 5);
    // The limit turns a tick that never comes into a failed check instead of an endless loop.
    const auto tEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!View().m_bLcdBlink && std::chrono::steady_clock::now() < tEnd) {
        // Yield hands out the waiting events, timer ticks among them. Without it the timer would
        // expire and the handler would never be called.
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Stopped as soon as the first flip is seen, since another tick would turn the phase back to
    // 0.
    View().KillViewTimer(TIMER_LCD_BLINK);
    EXPECT_EQ(View().m_bLcdBlink, 1);
}

}  // namespace
