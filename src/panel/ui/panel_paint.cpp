// Front-panel display: painting of the simulated relay's front panel in the panel mode: the device's
// picture, the LCD ground and status lamp, while running the module strip, switches, lamps and knob
// readouts, the pressed key, the footer, then the LCD, into a back buffer copied in one piece.
#include <wx/dcmemory.h>
#include <wx/display.h>

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

#include "core/ladder_canvas.h"
#include "core/rh5ladder_view.h"
#include "model/shared_codes.h"
#include "panel/panel_extent.h"
#include "platform/ui/res_library.h"
#include "res/string_ids.h"

namespace {

constexpr unsigned BMP_LCD_GROUND = 902;
constexpr unsigned BMP_STATUS_ON = 914;
constexpr unsigned BMP_STATUS_OFF = 913;
constexpr unsigned BMP_SWITCH_ON = 910;
constexpr unsigned BMP_SWITCH_OFF = 909;
constexpr unsigned BMP_LAMP_ON = 912;
constexpr unsigned BMP_LAMP_OFF = 911;
constexpr unsigned BMP_KNOB_BUTTONS[3] = {903, 908, 906};
// The expansion strip for 1, 2 or 3 modules and the three module pictures beside it.
constexpr unsigned BMP_MODULE_STRIPS[3] = {915, 916, 917};
constexpr unsigned BMP_MODULES[3] = {918, 919, 920};
constexpr unsigned BMP_KEY_HIGHLIGHTS[PANEL_KEY_COUNT] = {921, 924, 926, 928, 936, 930, 932, 934};
constexpr int LCD_GROUND_W = 258, LCD_GROUND_H = 155;

const wxColour BODY(214, 216, 210);
const wxColour BODY_EDGE(96, 98, 94);
const wxColour LCD_GREEN(176, 200, 120);
const wxColour KEY_FACE(70, 74, 80);
const wxColour KEY_PRESSED(232, 160, 40);

// A picture of the library, or null when it has none. Decoding a picture costs far more than drawing
// it, and the panel is painted again at every blink, so each is decoded once: the library is loaded
// once per run. The cache is never freed, since no bitmap may outlive the window system.
const wxBitmap* PanelPicture(unsigned nId) {
    if (!CResLibrary::Get().HasPicture(nId))
        return nullptr;
    static auto* pCache = new std::map<unsigned, wxBitmap>;
    auto it = pCache->find(nId);
    if (it == pCache->end())
        it = pCache->emplace(nId, LoadResBitmap(nId)).first;
    return it->second.IsOk() ? &it->second : nullptr;
}

// The top-left w0 x h0 pixels of a library picture scaled into w x h; null without a picture.
const wxBitmap* ScaledPicture(unsigned nId, int w0, int h0, int w, int h) {
    if (!CResLibrary::Get().HasPicture(nId))
        return nullptr;
    static auto* pCache = new std::map<std::tuple<unsigned, int, int>, wxBitmap>;
    const auto key = std::make_tuple(nId, w, h);
    auto it = pCache->find(key);
    if (it == pCache->end()) {
        const wxImage whole = CResLibrary::Get().GetImage(nId);
        const wxImage image =
            whole.GetSubImage(wxRect(0, 0, std::min(w0, whole.GetWidth()), std::min(h0, whole.GetHeight())));
        it = pCache->emplace(key, wxBitmap(image.Scale(w, h, wxIMAGE_QUALITY_NEAREST))).first;
    }
    return &it->second;
}

bool IsInk(const wxImage& image, int x, int y) {
    return image.GetRed(x, y) < 128;
}

// The rows and columns the LCD's glyphs of a readout's characters draw in: the union of the dots of
// "0".."9", "." and "-".
wxRect DigitBand() {
    static const wxRect band = [] {
        wxRect rc;
        for (const char c : std::string_view("0123456789.-")) {
            const wxImage image = CResLibrary::Get().GetImage(unsigned(CharToGlyph(c)));
            for (int y = 0; y < image.GetHeight(); ++y)
                for (int x = 0; x < image.GetWidth(); ++x)
                    if (IsInk(image, x, y))
                        rc = rc.IsEmpty() ? wxRect(x, y, 1, 1) : rc.Union(wxRect(x, y, 1, 1));
        }
        return rc;
    }();
    return band;
}

// A knob readout's character: the LCD's own glyph of it, the band of its characters cut out and
// centred in the w x h cell dot for dot. Scaling the whole picture down to the cell would drop dot
// rows, which turns a 0 into a heart and the point into a triangle; only a band larger than the cell
// is scaled. Every character keeps its height in the band, the point on the digits' baseline. Null
// without the picture.
const wxBitmap* KnobCharPicture(LcdGlyph nGlyph, int w, int h) {
    if (!CResLibrary::Get().HasPicture(unsigned(nGlyph)) || DigitBand().IsEmpty())
        return nullptr;
    static auto* pCache = new std::map<std::tuple<LcdGlyph, int, int>, wxBitmap>;
    const auto key = std::make_tuple(nGlyph, w, h);
    auto it = pCache->find(key);
    if (it == pCache->end()) {
        const wxImage whole = CResLibrary::Get().GetImage(unsigned(nGlyph));
        wxImage band = whole.GetSubImage(DigitBand().Intersect(wxRect(whole.GetSize())));
        if (band.GetWidth() > w || band.GetHeight() > h)
            band.Rescale(std::min(w, band.GetWidth()), std::min(h, band.GetHeight()),
                         wxIMAGE_QUALITY_NEAREST);
        wxImage cell(w, h);
        cell.SetRGB(wxRect(0, 0, w, h), 255, 255, 255);
        cell.Paste(band, (w - band.GetWidth()) / 2, (h - band.GetHeight()) / 2);
        it = pCache->emplace(key, wxBitmap(cell)).first;
    }
    return &it->second;
}

// A picture of the library at (x, y); without one, the drawing stands in so that nothing is missing.
template <typename Fallback>
void PutPicture(wxDC& dc, unsigned nId, int x, int y, Fallback fallback) {
    if (const wxBitmap* pBitmap = PanelPicture(nId))
        dc.DrawBitmap(*pBitmap, x, y, false);
    else
        fallback();
}

void FillPolygon(wxDC& dc, const std::vector<PanelPoint>& poly, const wxColour& colour) {
    std::vector<wxPoint> points;
    for (const PanelPoint& p : poly)
        points.emplace_back(p.x, p.y);
    dc.SetPen(wxPen(colour));
    dc.SetBrush(wxBrush(colour));
    dc.DrawPolygon(int(points.size()), points.data(), 0, 0, wxWINDING_RULE);
}

// A window resized in the panel display gets the relay laid out again in its new middle, and all of
// it painted there. That waits for the event loop: a paint also comes in the middle of a switch back
// to the ladder, whose scroll sizes a layout of the panel must not take.
void FollowWindowSize(CRH5LADDERView& view) {
    CLadderCanvas* pCanvas = view.m_pCanvas;
    const wxSize client = pCanvas ? pCanvas->GetClientSize() : wxSize();
    if (client.x <= 0 || client.y <= 0)
        return;
    const PanelPoint area =
        PanelAreaFor(view.ProgramModelCode(), view.m_bSimulating || view.m_bMonitoring, wxGetDisplaySize().x,
                     client.x, client.y, view.m_sysSet[SYSSET_IO_NUMBER]);
    if (area.x == view.m_cxPanel && area.y == view.m_cyPanel)
        return;
    pCanvas->CallAfter([pCanvas] {
        CRH5LADDERView* pView = pCanvas->GetView();
        if (!pView || pView->m_nDisplayMode != 1)
            return;
        pView->LayoutPanel(0, 0, 0);
        pCanvas->Refresh();
    });
}

}  // namespace

void CRH5LADDERView::DrawPanel(wxDC& dcWindow) {
    const PanelGeometry& g = m_panelGeometry;
    const bool bRunning = m_bSimulating || m_bMonitoring;
    const int nModel = ProgramModelCode();
    FollowWindowSize(*this);
    // A window smaller than the relay scrolls, so the buffer reaches as far as the painting does.
    const PanelPoint reach =
        PanelContentReach(g, nModel, m_cxPanel, wxGetDisplaySize().x, bRunning, m_sysSet[SYSSET_IO_NUMBER]);
    wxBitmap back(std::max({m_cxPanel + 1, reach.x + 1, 1}), std::max({m_cyPanel + 38, reach.y + 1, 1}));
    wxMemoryDC dc(back);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();

    // The device: its picture, or a plain body with the keys where the layout has them, drawn over
    // the LCD ground as the keys sit on it.
    const bool bPlainBody = !CResLibrary::Get().HasPicture(g.nPicture);
    PutPicture(dc, g.nPicture, g.origin.x, g.origin.y, [&] {
        dc.SetPen(wxPen(BODY_EDGE, 2));
        dc.SetBrush(wxBrush(BODY));
        dc.DrawRoundedRectangle(g.origin.x, g.origin.y, g.nPictureWidth, g.nPictureHeight, 8);
        const PanelRect& first = g.lcdCells[0];
        const PanelRect& last = g.lcdCells[LCD_WINDOW_CELLS - 1];
        dc.SetPen(wxPen(BODY_EDGE));
        dc.SetBrush(wxBrush(LCD_GREEN));
        dc.DrawRectangle(first.x - 6, first.y - 6, last.x + 10 - first.x + 12, last.y + 21 - first.y + 12);
    });
    if (g.bLcdPanel) {
        PutPicture(dc, BMP_LCD_GROUND, g.lcdBackground.x, g.lcdBackground.y, [&] {
            dc.SetPen(wxPen(BODY_EDGE));
            dc.SetBrush(wxBrush(LCD_GREEN));
            dc.DrawRectangle(g.lcdBackground.x, g.lcdBackground.y, LCD_GROUND_W, LCD_GROUND_H);
        });
        const bool bLampOn = bRunning && m_bLcdBlink;
        PutPicture(dc, bLampOn ? BMP_STATUS_ON : BMP_STATUS_OFF, g.statusLamp.x, g.statusLamp.y, [&] {
            dc.SetPen(wxPen(BODY_EDGE));
            dc.SetBrush(wxBrush(bLampOn ? wxColour(40, 200, 40) : wxColour(60, 80, 60)));
            dc.DrawEllipse(g.statusLamp.x, g.statusLamp.y, 15, 15);
        });
    }
    if (bPlainBody)
        for (const auto& poly : g.keyPolygons)
            FillPolygon(dc, poly, KEY_FACE);

    if (bRunning) {
        auto drawSwitch = [&](const PanelRect& rc, bool bOn) {
            PutPicture(dc, bOn ? BMP_SWITCH_ON : BMP_SWITCH_OFF, rc.x, rc.y, [&] {
                dc.SetPen(wxPen(BODY_EDGE));
                dc.SetBrush(wxBrush(wxColour(250, 250, 250)));
                dc.DrawRectangle(rc.x, rc.y, rc.w, rc.h);
                dc.SetBrush(wxBrush(KEY_FACE));
                dc.DrawRectangle(rc.x + 1, bOn ? rc.y + 1 : rc.y + rc.h / 2, rc.w - 2, rc.h / 2 - 1);
            });
        };
        auto drawLamp = [&](const PanelRect& rc, bool bOn) {
            PutPicture(dc, bOn ? BMP_LAMP_ON : BMP_LAMP_OFF, rc.x, rc.y, [&] {
                dc.SetPen(wxPen(BODY_EDGE));
                dc.SetBrush(wxBrush(bOn ? wxColour(230, 30, 30) : wxColour(120, 120, 120)));
                dc.DrawEllipse(rc.x, rc.y, std::min(rc.w, 19), std::min(rc.h, 19));
            });
        };
        for (size_t i = 0; i < g.inputSwitches.size(); ++i) {
            int nInput = int(i);
            if ((nModel == 0x48 || nModel == 0x4A) && (i == 6 || i == 7))
                nInput += 2;
            drawSwitch(g.inputSwitches[i], m_elemState.m_i[nInput] != 0);
        }
        for (size_t i = 0; i < g.outputLamps.size() && i < std::size(m_elemState.m_q); ++i)
            drawLamp(g.outputLamps[i], m_elemState.m_q[i] != 0);
        const int nModules = m_sysSet[SYSSET_IO_NUMBER];
        if (nModules >= 1 && nModules <= 3) {
            const PanelPoint strip = PanelModuleStripAt(g, nModel, m_cxPanel, wxGetDisplaySize().x);
            const int x = strip.x, y = strip.y;
            if (const wxBitmap* pStrip = PanelPicture(BMP_MODULE_STRIPS[nModules - 1]))
                dc.DrawBitmap(*pStrip, x, y, true);
            for (int m = 0; m < nModules; ++m)
                if (const wxBitmap* pModule = PanelPicture(BMP_MODULES[m]))
                    dc.DrawBitmap(*pModule, x + PANEL_MODULE_LEFT + PANEL_MODULE_STEP * m, y, true);
        }
        for (int i = 0; nModules >= 1 && nModules <= 3 && i < 4 * nModules; ++i) {
            drawSwitch(g.expansionSwitches[size_t(i)], m_elemState.m_x[i] != 0);
            drawLamp(g.expansionLamps[size_t(i)], m_elemState.m_y[i] != 0);
        }
        // The knob buttons, the pressed one marked, and the readouts in the LCD's glyphs.
        for (int b = 0; b < PANEL_KNOBS * 3; ++b) {
            const PanelRect& rc = g.knobButtons[size_t(b)];
            if (rc.w == 0)
                continue;
            const bool bPressed = b == m_nPressedSwitch;
            // The device picture carries the buttons at rest; only the pressed one is drawn over it.
            if (!bPressed && !bPlainBody)
                continue;
            PutPicture(dc, bPressed ? BMP_KNOB_BUTTONS[b % 3] : 0, rc.x, rc.y, [&] {
                dc.SetPen(wxPen(BODY_EDGE));
                dc.SetBrush(wxBrush(bPressed ? KEY_PRESSED : KEY_FACE));
                dc.DrawRectangle(rc.x, rc.y, rc.w, rc.h);
            });
        }
        for (int k = 0; k < PANEL_KNOBS; ++k) {
            if (g.knobDigits[size_t(4 * k)].w == 0)
                continue;
            const std::string strValue = FormatFixed(m_fAnalogIn[k], 1, 2);
            for (int d = 0; d < 4 && d < int(strValue.size()); ++d) {
                const PanelRect& rc = g.knobDigits[size_t(4 * k + d)];
                if (const wxBitmap* pDigit = KnobCharPicture(CharToGlyph(strValue[size_t(d)]), rc.w, rc.h))
                    dc.DrawBitmap(*pDigit, rc.x, rc.y, false);
            }
            const PanelRect& under =
                g.knobDigits[size_t(4 * k + std::clamp(m_panelLayout.m_nKnobStep[k], 0, 3))];
            // The LCD's cursor underline, stretched to the digit cell's width, marks the knob's step.
            if (const wxBitmap* pUnder = ScaledPicture(LCD_BITMAP_UNDERLINE, 8, 2, under.w, 2))
                dc.DrawBitmap(*pUnder, under.x, under.y + under.h + 1, false);
        }
    }

    if (m_bKeyDown && m_nKey >= 0 && m_nKey < PANEL_KEY_COUNT) {
        const PanelPoint at = g.keyHighlight[size_t(m_nKey)];
        PutPicture(dc, BMP_KEY_HIGHLIGHTS[m_nKey], at.x, at.y,
                   [&] { FillPolygon(dc, g.keyPolygons[size_t(m_nKey)], KEY_PRESSED); });
    }

    // The footer: the free cells while asked for, and always the mode.
    FitClientRect();
    wxFont font(
        wxFontInfo(wxSize(7, PANEL_FOOTER_HEIGHT)).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));
    if (!font.IsOk() || font.GetFaceName() != "Courier New")
        font = wxFont(wxFontInfo(wxSize(7, PANEL_FOOTER_HEIGHT))
                          .Family(wxFONTFAMILY_TELETYPE)
                          .FaceName("Liberation Mono"));
    dc.SetFont(font);
    const int w = m_rcClient.width / 3;
    if (m_bShowCellCount) {
        dc.SetTextForeground(wxColour(80, 150, 56));
        dc.DrawText(LoadResString(res::IDS_FREE_CELLS_BEFORE), w + 70, 0);
        dc.SetTextForeground(wxColour(0, 0, 255));
        dc.DrawText(wxString::Format("%d", m_nCells), w + 140, 0);
        dc.SetTextForeground(wxColour(50, 150, 56));
        dc.DrawText(LoadResString(res::IDS_FREE_CELLS_AFTER), w + 175, 0);
    }
    dc.SetTextForeground(wxColour(0, 0, 255));
    dc.DrawText(LoadResString(res::IDS_MODE_LABEL), w + 550, 0);
    dc.DrawText(LoadResString(m_bSimulating   ? res::IDS_MODE_SIMULATING
                              : m_bMonitoring ? res::IDS_MODE_MONITORING
                                              : res::IDS_MODE_EDITING),
                w + 605, 0);

    DrawLcd(dc);
    dc.SelectObject(wxNullBitmap);
    dcWindow.DrawBitmap(back, 0, 0, false);
}
