// Front-panel keypad: the relay's eight keys by their codes.
#pragma once

// The keys in the order of their codes 0..7.
enum class PanelKey { Del, Sel, Esc, Ok, Up, Down, Left, Right };
