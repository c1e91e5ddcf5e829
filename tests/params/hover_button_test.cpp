// Tests of the self-drawn push button: its picture in the normal, hovered, focused and pressed states
// (saved as one picture when RH5_SCREENSHOT_DIR names a folder), the hover that follows the pointer
// only in the flat mode, and the clicks its parent receives.
#include "params/controls/hover_button.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>

#include <cstdlib>
#include <string>

#include "support/settle.h"

namespace {

const wxSize BUTTON_SIZE(120, 40);

class HoverButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pFrame = new wxFrame(nullptr, wxID_ANY, "hover button", wxDefaultPosition, wxSize(460, 120));
        m_pPanel = new wxPanel(m_pFrame);
        for (int i = 0; i < 3; ++i) {
            m_pButtons[i] = new CHoverButton;
            m_pButtons[i]->Create(m_pPanel, 100 + i, CAPTIONS[i], wxPoint(10 + 140 * i, 20), BUTTON_SIZE);
        }
        m_pFrame->Show();
        ASSERT_TRUE(WaitForSettledLayout(*m_pFrame, "the frame of buttons"));
        // The virtual screen has no window manager to activate the program.
        wxTheApp->SetActive(true, m_pFrame);
    }
    void TearDown() override {
        wxTheApp->SetActive(false, nullptr);
        m_pFrame->Destroy();
        wxTheApp->ProcessIdle();
    }

    static void Mouse(CHoverButton* pButton, wxEventType type, wxPoint pt, bool bLeftDown = false) {
        wxMouseEvent event(type);
        event.SetEventObject(pButton);
        event.SetPosition(pt);
        event.m_leftDown = bLeftDown;
        pButton->ProcessWindowEvent(event);
    }

    static wxImage Picture(CHoverButton* pButton) {
        wxBitmap bmp(BUTTON_SIZE, 24);
        {
            wxMemoryDC dc(bmp);
            pButton->DrawItem(dc, wxRect(BUTTON_SIZE));
        }
        return bmp.ConvertToImage();
    }

    static wxColour Pixel(const wxImage& image, int x, int y) {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    static constexpr const char* CAPTIONS[3] = {"Normal", "Hover", "Focused"};
    wxFrame* m_pFrame = nullptr;
    wxPanel* m_pPanel = nullptr;
    CHoverButton* m_pButtons[3] = {};
};

// The four states side by side, as a user would compare them.
TEST_F(HoverButtonTest, DrawsItsStates) {
    CHoverButton* pNormal = m_pButtons[0];
    CHoverButton* pHover = m_pButtons[1];
    CHoverButton* pFocused = m_pButtons[2];
    Mouse(pHover, wxEVT_MOTION, wxPoint(30, 20));
    ASSERT_TRUE(pHover->IsMouseOver());
    pFocused->SetFlat(false);
    pFocused->SetFocus();
    // The focus comes with the server's answer; a window of another test program on the same screen
    // may hold it, and then the ring is not drawn.
    const bool bFocusShown = bool(YieldUntil([&] { return pFocused->HasFocus(); }, "the focus", 2000));

    const wxImage normal = Picture(pNormal);
    const wxImage hover = Picture(pHover);
    const wxImage focused = Picture(pFocused);
    Mouse(pNormal, wxEVT_LEFT_DOWN, wxPoint(30, 20), true);
    const wxImage pressed = Picture(pNormal);
    Mouse(pNormal, wxEVT_LEFT_UP, wxPoint(300, 20));  // released off the button: no click

    if (const char* pszDir = std::getenv("RH5_SCREENSHOT_DIR")) {
        wxImage sheet(4 * (BUTTON_SIZE.x + 10) + 10, BUTTON_SIZE.y + 20);
        sheet.SetRGB(wxRect(sheet.GetSize()), 255, 255, 255);
        int x = 10;
        for (const wxImage* pImage : {&normal, &hover, &focused, &pressed}) {
            sheet.Paste(*pImage, x, 10);
            x += BUTTON_SIZE.x + 10;
        }
        sheet.SaveFile(std::string(pszDir) + "/hover_button_states.png", wxBITMAP_TYPE_PNG);
    }

    const wxColour colFace = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour colHighlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour colDark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    // Raised: light on the top and left edges, the darkest shade on the bottom and right ones.
    EXPECT_EQ(Pixel(normal, 0, 10), colHighlight);
    EXPECT_EQ(Pixel(normal, 10, 0), colHighlight);
    EXPECT_EQ(Pixel(normal, 10, BUTTON_SIZE.y - 1), colDark);
    EXPECT_EQ(Pixel(normal, BUTTON_SIZE.x - 1, 10), colDark);
    EXPECT_EQ(Pixel(normal, 5, 5), colFace);
    // Sunken while pressed: the darkest shade moves to the top and left.
    EXPECT_EQ(Pixel(pressed, 10, 0), colDark);
    EXPECT_EQ(Pixel(pressed, 10, BUTTON_SIZE.y - 1), colHighlight);
    // The caption moves one pixel right and down while pressed.
    bool bShifted = true;
    for (int y = 6; y < BUTTON_SIZE.y - 6; ++y)
        for (int x = 6; x < BUTTON_SIZE.x - 6; ++x)
            bShifted = bShifted && Pixel(pressed, x + 1, y + 1) == Pixel(normal, x, y);
    EXPECT_TRUE(bShifted);
    // The focus rectangle lies 3 pixels inside the edge; the normal button has none there.
    if (bFocusShown) {
        int nRing = 0;
        for (int x = 3; x < BUTTON_SIZE.x - 3; ++x)
            nRing += Pixel(focused, x, 3) != colFace;
        EXPECT_GT(nRing, 10);
        for (int x = 3; x < BUTTON_SIZE.x - 3; ++x)
            EXPECT_EQ(Pixel(normal, x, 3), colFace) << x;
    }
}

TEST_F(HoverButtonTest, HoversOnlyInTheFlatMode) {
    CHoverButton* pButton = m_pButtons[0];
    Mouse(pButton, wxEVT_MOTION, wxPoint(10, 10));
    EXPECT_TRUE(pButton->IsMouseOver());
    Mouse(pButton, wxEVT_LEAVE_WINDOW, wxPoint(-5, 10));
    EXPECT_FALSE(pButton->IsMouseOver());
    // A drag that started elsewhere does not light the button.
    Mouse(pButton, wxEVT_MOTION, wxPoint(10, 10), true);
    EXPECT_FALSE(pButton->IsMouseOver());

    pButton->SetFlat(false);
    Mouse(pButton, wxEVT_MOTION, wxPoint(10, 10));
    EXPECT_FALSE(pButton->IsMouseOver());
}

TEST_F(HoverButtonTest, DoubleClickIsTwoClicks) {
    CHoverButton* pButton = m_pButtons[0];
    int nClicks = 0;
    m_pPanel->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
        EXPECT_EQ(event.GetId(), 100);
        ++nClicks;
    });
    const wxPoint pt(20, 20);
    Mouse(pButton, wxEVT_LEFT_DOWN, pt, true);
    Mouse(pButton, wxEVT_LEFT_UP, pt);
    Mouse(pButton, wxEVT_LEFT_DCLICK, pt, true);
    Mouse(pButton, wxEVT_LEFT_UP, pt);
    EXPECT_EQ(nClicks, 2);
    // Released away from the button: no click.
    Mouse(pButton, wxEVT_LEFT_DOWN, pt, true);
    Mouse(pButton, wxEVT_MOTION, wxPoint(200, 20), true);
    Mouse(pButton, wxEVT_LEFT_UP, wxPoint(200, 20));
    EXPECT_EQ(nClicks, 2);
}

}  // namespace
