// Test support of the panel tests: a panel machine on the LCD ladder listing of a program whose
// lines and links start empty, with the listing's lines as glyphs.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "panel/panel_script.h"

inline constexpr LcdGlyph B = LCD_GLYPH_BLANK;
inline constexpr LcdGlyph W = LCD_GLYPH_WIRE;

inline LcdGlyph G(char c) {
    return CharToGlyph(c);
}

class LcdLadderTest : public ::testing::Test {
protected:
    void SetUp() override {
        m.EnterPanelMode();
        std::memset(p.m_lines, 0, sizeof p.m_lines);
        std::memset(p.m_links, 0, sizeof p.m_links);
        s.m_nLcdLevel = 2;
        s.m_nLcdItem = 1;
        s.m_nLcdPage = 0;
    }
    // Line n's 16 bytes; the text's length sets how many.
    void SetLine(int n, const char* psz, size_t nBytes = 16) { std::memcpy(p.m_lines + 16 * n, psz, nBytes); }
    std::vector<LcdGlyph> Line(int n) {
        return std::vector<LcdGlyph>(s.m_lcd + 16 * n, s.m_lcd + 16 * n + 16);
    }

    CPanelMachine m;
    ProgramData& p = *m.m_sim.m_pProgram;
    LcdPanelState& s = m.m_state;
    CLcdPanel& panel = m.m_panel;
};
