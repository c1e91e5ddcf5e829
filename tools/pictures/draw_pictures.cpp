// Build-time tool: draws the editor's own pictures into PNG files named by bitmap id.
// Usage: draw_pictures OUT_DIR; the pictures land in OUT_DIR/pictures/<id>.png.
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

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

struct Picture {
    unsigned nId;
    std::function<wxImage()> draw;
};

const std::vector<Picture>& Pictures() {
    static const std::vector<Picture> pictures = {
        {128, DrawAppPicture},
    };
    return pictures;
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer init;
    if (!init.IsOk() || argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures OUT_DIR\n");
        return 1;
    }
    wxImage::AddHandler(new wxPNGHandler);
    const wxString strDir = wxFileName::DirName(wxString(argv[1]) + "/pictures").GetPath();
    if (!wxFileName::Mkdir(strDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return 1;
    for (const Picture& pic : Pictures()) {
        const wxString strPath = wxFileName(strDir, wxString::Format("%u.png", pic.nId)).GetFullPath();
        if (!pic.draw().SaveFile(strPath, wxBITMAP_TYPE_PNG)) {
            std::fprintf(stderr, "draw_pictures: cannot write %s\n", strPath.utf8_str().data());
            return 1;
        }
    }
    return 0;
}
