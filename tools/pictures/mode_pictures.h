// Build-time tool: the mode pictures of the block pages, one timing diagram per block mode.
// Each shows the inputs on top and the output below, with the preset times and values marked.
#pragma once

#include <wx/image.h>

#include <span>

#include "pic_canvas.h"

struct ModePicture {
    int nId;
    void (*draw)(CPicCanvas& canvas);
};

// Every mode picture, each id once.
std::span<const ModePicture> ModePictures();

// The finished picture: black lines on opaque pure white, without a grey pixel, so that a page that
// lets white through shows clean lines on any background.
wxImage ModePictureImage(const ModePicture& picture);
