// Build-time tool: the LCD's glyph pictures, drawn from the glyph catalogue.
#pragma once

#include <wx/image.h>

#include <functional>
#include <string>
#include <vector>

struct LcdPicture {
    unsigned nId;
    wxImage image;
};

// Every catalogue entry as its 8x18 picture (letters from the system's bitmap font as dots, dark on
// the LCD's light ground; line art drawn), and the two 10x2 cursor bars. False, with the reason, when
// the font does not load or lacks a letter, or a drawing has no design: a glyph never goes missing.
bool DrawLcdPictures(std::vector<LcdPicture>& pictures, std::string& strError);

// All glyph pictures magnified on one sheet, sixteen to a row, for judging them by eye.
bool WriteLcdContactSheet(const std::vector<LcdPicture>& pictures, const wxString& strPath);
