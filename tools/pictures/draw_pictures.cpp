// Build-time tool: draws the editor's own pictures into PNG files named by bitmap id.
// Usage: draw_pictures OUT_DIR [--contact-sheets PREFIX]; the pictures land in OUT_DIR/pictures/<id>.png
// (and <id>@32.png for the tool bar pictures), then OUT_DIR/pictures/.stamp marks a complete run.
// The contact sheets, for judging the pictures by eye, are PREFIX-16.png, PREFIX-32.png (tool bars)
// PREFIX-modes.png (the mode pictures of the block pages), PREFIX-lcd.png (the LCD's glyphs) and
// PREFIX-panel.png (the front panel's pictures).
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../../src/res/bitmap_ids.h"
#include "../../src/res/toolbar_ids.h"
#include "command_icons.h"
#include "lcd_glyph_pictures.h"
#include "mode_pictures.h"
#include "panel_pictures.h"

namespace {

struct Rgb {
    unsigned char r, g, b;
};

constexpr Rgb PIC_WHITE{255, 255, 255};
constexpr Rgb PIC_BLUE{0, 0, 255};
constexpr Rgb PIC_DARK{32, 32, 48};
constexpr Rgb PIC_GREEN{0, 160, 0};

void FillRect(wxImage& img, int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (i >= 0 && j >= 0 && i < img.GetWidth() && j < img.GetHeight())
                img.SetRGB(i, j, c.r, c.g, c.b);
}

// The program's picture: a small ladder rung, rails left and right, a contact and a coil.
wxImage DrawAppPicture() {
    wxImage img(32, 32);
    FillRect(img, 0, 0, 32, 32, PIC_WHITE);
    FillRect(img, 2, 3, 2, 26, PIC_DARK);    // left rail
    FillRect(img, 28, 3, 2, 26, PIC_DARK);   // right rail
    FillRect(img, 4, 15, 6, 2, PIC_BLUE);    // wire to the contact
    FillRect(img, 10, 10, 2, 12, PIC_BLUE);  // contact bars
    FillRect(img, 14, 10, 2, 12, PIC_BLUE);
    FillRect(img, 16, 15, 4, 2, PIC_BLUE);  // wire to the coil
    for (int dy = -5; dy <= 5; ++dy)        // coil: two arcs
        for (int dx = -5; dx <= 5; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 >= 16 && d2 <= 26 && (dx < -2 || dx > 2))
                img.SetRGB(23 + dx, 16 + dy, 0, 160, 0);
        }
    FillRect(img, 26, 15, 2, 2, PIC_GREEN);
    return img;
}

// The I/O panel's state pictures: a lamp lit red for an element that is on, an empty one for off.
wxImage DrawStateLamp(bool bOn) {
    wxImage img(16, 16);
    img.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int d2 = (2 * x - 15) * (2 * x - 15) + (2 * y - 15) * (2 * y - 15);
            if (d2 > 225) {
                img.SetRGB(x, y, 255, 255, 255);
                img.SetAlpha(x, y, 0);
            } else if (d2 > 169) {
                img.SetRGB(x, y, 64, 64, 64);  // the rim
                img.SetAlpha(x, y, 255);
            } else {
                if (bOn)
                    img.SetRGB(x, y, 255, 0, 0);
                else
                    img.SetRGB(x, y, 224, 224, 224);
                img.SetAlpha(x, y, 255);
            }
        }
    return img;
}

struct Picture {
    unsigned nId;
    int nSize;  // 0 for the base picture, else the size of the "@<size>" variant
    std::function<wxImage()> draw;
};

// The tool bar pictures of one size, in bar order, each once; empty when a button has no drawing,
// which fails the build rather than leave a blank button.
bool ToolBarPictures(int nSize, std::vector<Picture>& pictures) {
    std::set<unsigned> done;
    for (const res::ToolBarRes& bar : res::TOOLBARS)
        for (const res::ToolButton& button : bar.buttons) {
            const CommandIcon* pIcon = FindCommandIcon(button.nCommand);
            if (!pIcon) {
                std::fprintf(stderr, "draw_pictures: no picture for command %d of tool bar %u\n",
                             button.nCommand, bar.nId);
                return false;
            }
            if (!done.insert(button.nPicture).second)
                continue;
            pictures.push_back({button.nPicture, nSize == 16 ? 0 : nSize, [pIcon, nSize] {
                                    CPicCanvas canvas(nSize);
                                    pIcon->draw(canvas);
                                    return canvas.Image();
                                }});
        }
    return true;
}

bool AllPictures(std::vector<Picture>& pictures) {
    pictures.push_back({128, 0, DrawAppPicture});
    for (const ModePicture& mode : ModePictures())
        pictures.push_back({unsigned(mode.nId), 0, [&mode] { return ModePictureImage(mode); }});
    pictures.push_back({res::IDB_IO_STATE_ON, 0, [] { return DrawStateLamp(true); }});
    pictures.push_back({res::IDB_IO_STATE_OFF, 0, [] { return DrawStateLamp(false); }});
    for (PanelPicture& panel : PanelPictures())
        pictures.push_back({panel.nId, 0, std::move(panel.draw)});
    return ToolBarPictures(16, pictures) && ToolBarPictures(32, pictures);
}

// A sheet of all tool bar pictures of one size, bar by bar, magnified without smoothing over a light
// chequer board (so the transparent parts show), each also at its real size beside it, for judging
// them by eye.
bool WriteContactSheet(int nSize, const wxString& strPath) {
    constexpr int SHEET_ZOOM = 4, SHEET_GAP = 8, SHEET_COLUMNS = 12;
    const int nCell = nSize * SHEET_ZOOM + nSize + 3 * SHEET_GAP;
    int nRows = 0;
    for (const res::ToolBarRes& bar : res::TOOLBARS)
        nRows += int((bar.buttons.size() + SHEET_COLUMNS - 1) / SHEET_COLUMNS);
    const int nCellHeight = nSize * SHEET_ZOOM + 2 * SHEET_GAP;
    wxImage sheet(SHEET_COLUMNS * nCell + SHEET_GAP, nRows * nCellHeight + SHEET_GAP);
    for (int y = 0; y < sheet.GetHeight(); ++y)
        for (int x = 0; x < sheet.GetWidth(); ++x) {
            const unsigned char v = ((x / 8 + y / 8) % 2) ? 236 : 250;
            sheet.SetRGB(x, y, v, v, v);
        }
    int nRow = 0;
    for (const res::ToolBarRes& bar : res::TOOLBARS) {
        int nCol = 0;
        for (const res::ToolButton& button : bar.buttons) {
            const CommandIcon* pIcon = FindCommandIcon(button.nCommand);
            if (!pIcon)
                return false;
            CPicCanvas canvas(nSize);
            pIcon->draw(canvas);
            const wxImage& pic = canvas.Image();
            const int x0 = SHEET_GAP + nCol * nCell, y0 = SHEET_GAP + nRow * nCellHeight;
            const int xSmall = x0 + nSize * SHEET_ZOOM + SHEET_GAP;
            for (int y = 0; y < nSize; ++y)
                for (int x = 0; x < nSize; ++x) {
                    const double a = pic.GetAlpha(x, y) / 255.0;
                    auto put = [&](int sx, int sy) {
                        auto mix = [a](unsigned char s, unsigned char d) {
                            return static_cast<unsigned char>(s * a + d * (1 - a));
                        };
                        sheet.SetRGB(sx, sy, mix(pic.GetRed(x, y), sheet.GetRed(sx, sy)),
                                     mix(pic.GetGreen(x, y), sheet.GetGreen(sx, sy)),
                                     mix(pic.GetBlue(x, y), sheet.GetBlue(sx, sy)));
                    };
                    for (int dy = 0; dy < SHEET_ZOOM; ++dy)
                        for (int dx = 0; dx < SHEET_ZOOM; ++dx)
                            put(x0 + x * SHEET_ZOOM + dx, y0 + y * SHEET_ZOOM + dy);
                    put(xSmall + x, y0 + y);
                }
            if (++nCol == SHEET_COLUMNS) {
                nCol = 0;
                ++nRow;
            }
        }
        if (nCol)
            ++nRow;
    }
    return sheet.SaveFile(strPath, wxBITMAP_TYPE_PNG);
}

// A sheet of the mode pictures, two to a row, each named by its id and put on a page grey the way the
// pages combine them (white lets the grey through), at real size and magnified without smoothing.
bool WriteModeSheet(const wxString& strPath) {
    constexpr int SHEET_ZOOM = 2, SHEET_GAP = 8, SHEET_COLUMNS = 2, SHEET_LABEL = 28;
    constexpr unsigned char PAGE_GREY = 214;
    const auto modes = ModePictures();
    const wxImage first = ModePictureImage(modes[0]);
    const int nW = first.GetWidth(), nH = first.GetHeight();
    const int nCell = SHEET_LABEL + nW * (1 + SHEET_ZOOM) + 2 * SHEET_GAP;
    const int nRows = int((modes.size() + SHEET_COLUMNS - 1) / SHEET_COLUMNS);
    wxImage sheet(SHEET_COLUMNS * nCell + SHEET_GAP, nRows * (nH * SHEET_ZOOM + SHEET_GAP) + SHEET_GAP);
    sheet.SetRGB(wxRect(0, 0, sheet.GetWidth(), sheet.GetHeight()), PAGE_GREY, PAGE_GREY, PAGE_GREY);
    for (size_t i = 0; i < modes.size(); ++i) {
        const wxImage pic = ModePictureImage(modes[i]);
        const int x0 = SHEET_GAP + int(i % SHEET_COLUMNS) * nCell;
        const int y0 = SHEET_GAP + int(i / SHEET_COLUMNS) * (nH * SHEET_ZOOM + SHEET_GAP);
        CPicCanvas label(SHEET_LABEL, CPicCanvas::FONT_HEIGHT);
        label.Text(0, 0, std::to_string(modes[i].nId), {0, 0, 0});
        for (int y = 0; y < CPicCanvas::FONT_HEIGHT; ++y)
            for (int x = 0; x < SHEET_LABEL; ++x)
                if (label.Image().GetAlpha(x, y) >= 128)
                    sheet.SetRGB(x0 + x, y0 + y, 0, 0, 0);
        const int xBig = x0 + SHEET_LABEL + nW + SHEET_GAP;
        for (int y = 0; y < nH; ++y)
            for (int x = 0; x < nW; ++x) {
                auto put = [&](int sx, int sy) {
                    sheet.SetRGB(sx, sy, sheet.GetRed(sx, sy) & pic.GetRed(x, y),
                                 sheet.GetGreen(sx, sy) & pic.GetGreen(x, y),
                                 sheet.GetBlue(sx, sy) & pic.GetBlue(x, y));
                };
                put(x0 + SHEET_LABEL + x, y0 + y);
                for (int dy = 0; dy < SHEET_ZOOM; ++dy)
                    for (int dx = 0; dx < SHEET_ZOOM; ++dx)
                        put(xBig + x * SHEET_ZOOM + dx, y0 + y * SHEET_ZOOM + dy);
            }
    }
    return sheet.SaveFile(strPath, wxBITMAP_TYPE_PNG);
}

// A sheet of the front panel's pictures at real size, each named by its id, over a light chequer board
// (so the transparent parts show), in rows no wider than the sheet.
bool WritePanelSheet(const wxString& strPath) {
    constexpr int SHEET_WIDTH = 2400, SHEET_GAP = 10, SHEET_LABEL = 10;
    std::vector<std::pair<unsigned, wxImage>> pics;
    for (const PanelPicture& panel : PanelPictures())
        pics.emplace_back(panel.nId, panel.draw());
    // Lay out first, to know the height.
    std::vector<wxPoint> at;
    int x = SHEET_GAP, y = SHEET_GAP, nRowHeight = 0;
    for (const auto& [nId, img] : pics) {
        if (x + img.GetWidth() + SHEET_GAP > SHEET_WIDTH) {
            x = SHEET_GAP;
            y += nRowHeight + SHEET_GAP + SHEET_LABEL;
            nRowHeight = 0;
        }
        at.emplace_back(x, y);
        x += std::max(img.GetWidth(), 24) + SHEET_GAP;
        nRowHeight = std::max(nRowHeight, img.GetHeight());
    }
    wxImage sheet(SHEET_WIDTH, y + nRowHeight + SHEET_GAP + SHEET_LABEL);
    for (int sy = 0; sy < sheet.GetHeight(); ++sy)
        for (int sx = 0; sx < sheet.GetWidth(); ++sx) {
            const unsigned char v = ((sx / 8 + sy / 8) % 2) ? 236 : 250;
            sheet.SetRGB(sx, sy, v, v, v);
        }
    for (size_t i = 0; i < pics.size(); ++i) {
        const wxImage& img = pics[i].second;
        CPicCanvas label(24, CPicCanvas::FONT_HEIGHT);
        label.Text(0, 0, std::to_string(pics[i].first), {0, 0, 0});
        for (int ly = 0; ly < CPicCanvas::FONT_HEIGHT; ++ly)
            for (int lx = 0; lx < 24; ++lx)
                if (label.Image().GetAlpha(lx, ly) >= 128)
                    sheet.SetRGB(at[i].x + lx, at[i].y + ly, 0, 0, 0);
        for (int py = 0; py < img.GetHeight(); ++py)
            for (int px = 0; px < img.GetWidth(); ++px) {
                const double a = img.HasAlpha() ? img.GetAlpha(px, py) / 255.0 : 1.0;
                const int sx = at[i].x + px, sy = at[i].y + SHEET_LABEL + py;
                auto mix = [a](unsigned char s, unsigned char d) {
                    return static_cast<unsigned char>(s * a + d * (1 - a));
                };
                sheet.SetRGB(sx, sy, mix(img.GetRed(px, py), sheet.GetRed(sx, sy)),
                             mix(img.GetGreen(px, py), sheet.GetGreen(sx, sy)),
                             mix(img.GetBlue(px, py), sheet.GetBlue(sx, sy)));
            }
    }
    return sheet.SaveFile(strPath, wxBITMAP_TYPE_PNG);
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    const bool bSheets = argc == 4 && std::string(argv[2]) == "--contact-sheets";
    if (!init.IsOk() || (argc != 2 && !bSheets)) {
        std::fprintf(stderr, "usage: draw_pictures OUT_DIR [--contact-sheets PREFIX]\n");
        return 1;
    }
    wxImage::AddHandler(new wxPNGHandler);
    const wxString strDir = wxFileName::DirName(wxString(argv[1]) + "/pictures").GetPath();
    if (!wxFileName::Mkdir(strDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return 1;
    std::vector<Picture> pictures;
    if (!AllPictures(pictures))
        return 1;
    std::vector<LcdPicture> lcdPictures;
    std::string strError;
    if (!DrawLcdPictures(lcdPictures, strError)) {
        std::fprintf(stderr, "draw_pictures: %s\n", strError.c_str());
        return 1;
    }
    for (const LcdPicture& lcd : lcdPictures)
        pictures.push_back({lcd.nId, 0, [&lcd] { return lcd.image; }});
    for (const Picture& pic : pictures) {
        const wxString strName = pic.nSize ? wxString::Format("%u@%d.png", pic.nId, pic.nSize)
                                           : wxString::Format("%u.png", pic.nId);
        const wxString strPath = wxFileName(strDir, strName).GetFullPath();
        if (!pic.draw().SaveFile(strPath, wxBITMAP_TYPE_PNG)) {
            std::fprintf(stderr, "draw_pictures: cannot write %s\n", strPath.utf8_str().data());
            return 1;
        }
    }
    if (bSheets) {
        bool bOk = WriteModeSheet(wxString::Format("%s-modes.png", argv[3])) &&
                   WriteLcdContactSheet(lcdPictures, wxString::Format("%s-lcd.png", argv[3])) &&
                   WritePanelSheet(wxString::Format("%s-panel.png", argv[3]));
        for (const int nSize : {16, 32})
            bOk = bOk && WriteContactSheet(nSize, wxString::Format("%s-%d.png", argv[3], nSize));
        if (!bOk) {
            std::fprintf(stderr, "draw_pictures: cannot write the contact sheets\n");
            return 1;
        }
    }
    // Written last, so the build sees a complete set or none. The packer leaves hidden files out.
    wxFFile stamp(wxFileName(strDir, ".stamp").GetFullPath(), "w");
    return stamp.IsOpened() && stamp.Write(wxString::Format("%zu pictures\n", pictures.size())) &&
                   stamp.Close()
               ? 0
               : 1;
}
