// Build-time tool: the front panel's pictures: the relay's front for each model, stopped and running,
// and the parts drawn over it (LCD ground, status lamp, switches, lamps, module strip, pressed keys
// and knob buttons). Every picture takes its places from the layout the panel itself uses, so a drawn
// key lies under its polygon and the LCD window around its cells.
#pragma once

#include <wx/image.h>

#include <functional>
#include <vector>

struct PanelPicture {
    unsigned nId;
    std::function<wxImage()> draw;
};

// Every front-panel picture, each id once.
std::vector<PanelPicture> PanelPictures();
