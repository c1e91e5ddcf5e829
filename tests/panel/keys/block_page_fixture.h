// Test support of the block-page key tests: a panel machine that draws a block's FUN.BLOCK page (from
// cell 0) or its PARAMETER page, writes cells over it and presses Up or Down on it.
#pragma once

#include <algorithm>
#include <string>

#include "model/program_store.h"
#include "panel/keys/key_rules.h"
#include "panel/lcd_menu_state.h"
#include "panel/lcd_rows.h"
#include "panel/listing_fixture.h"

class BlockUpDownTest : public LcdLadderTest {
protected:
    // A new block of the kind on the FUN.BLOCK item, drawn from cell 0.
    void DrawBlock(const std::string& kind, int nNumber = 1) {
        s.m_nLcdItem = ItemNumberOf(MenuItem::FunBlock, false);
        s.m_bLcdWindowFromTop = 1;
        s.m_nLcdTopLine = 0;
        m_nBase = 0;
        panel.DrawLcdBlockPage(kind.size() == 2 ? kind[0] : ' ', kind.back(), nNumber);
        s.m_nLcdPage = LCD_PAGE_BLOCK;
    }
    void DrawParam(const std::string& kind, int nNumber = 1) {
        s.m_nLcdItem = ItemNumberOf(MenuItem::Parameter, false);
        m_nBase = 0;
        panel.DrawLcdParamPage(kind.size() == 2 ? kind[0] : ' ', kind.back(), nNumber);
        s.m_nLcdPage = LCD_PAGE_BLOCK;
    }
    void PlaceCursor(int w) {
        s.m_nLcdCursor = m_nBase + w;
        s.m_nLcdCursorGlyph = s.m_lcd[s.m_nLcdCursor];
    }
    // The window cells from w show the text (' ' a blank).
    void Put(int w, const std::string& text) {
        for (size_t i = 0; i < text.size(); ++i)
            s.m_lcd[m_nBase + w + int(i)] = text[i] == ' ' ? B : G(text[i]);
    }
    // "w:text;w:text" over the page.
    void PutSetUp(const std::string& str) {
        for (size_t i = 0; i < str.size();) {
            const size_t j = std::min(str.find(';', i), str.size());
            const std::string part = str.substr(i, j - i);
            const size_t colon = part.find(':');
            Put(std::stoi(part.substr(0, colon)), part.substr(colon + 1));
            i = j + 1;
        }
    }
    std::string Cells(int w, int nCount) { return LcdCellsText(s, m_nBase + w, nCount); }
    // One key on the page; the cursor's window cell after it.
    int Press(int nStep) {
        if (ItemOf(s) == MenuItem::Parameter)
            panel::UpDownOnParamPage(m_ctx, nStep);
        else
            panel::UpDownOnBlockPage(m_ctx, nStep);
        return s.m_nLcdCursor - m_nBase;
    }
    // No cell outside the cursor holds the cursor glyph, and the cursor's glyph is the cell's.
    void ExpectCursorGlyphOnlyAt(int nCell) {
        for (int c = 0; c < LCD_CELLS; ++c)
            ASSERT_NE(s.m_lcd[c], LCD_GLYPH_CURSOR) << "cell " << c;
        EXPECT_EQ(s.m_nLcdCursorGlyph, s.m_lcd[nCell]);
    }
    PanelContext m_ctx{s, p, m.m_sim.m_elemState, m};
    int m_nBase = 0;
};
