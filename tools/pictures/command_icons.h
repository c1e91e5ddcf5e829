// Build-time tool: the pictures of the editor's commands, for its tool bars (and menus).
// One drawing per command, designed on the 16-pixel grid and drawn at 16 and 32 pixels.
#pragma once

#include <span>

#include "pic_canvas.h"

struct CommandIcon {
    int nCommand;
    void (*draw)(CPicCanvas& canvas);
};

// Every command that has a picture, each once.
std::span<const CommandIcon> CommandIcons();

// The drawing of a command; nullptr for a command without one.
const CommandIcon* FindCommandIcon(int nCommand);
