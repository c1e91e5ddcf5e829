// Front-panel display: loading the built-in glyph table from the glyph font.
// The strings are the relay's own LCD words plus characters users often put on text screens.
#include "panel/ui/lcd_builtin_glyphs.h"

#include <cstring>

#include "core/rh5ladder_app.h"

uint8_t g_lcdChineseGlyphs[LCD_BUILTIN_ROWS][LCD_BUILTIN_SLOTS][32];

const char* const LCD_GLYPH_SETS[LCD_BUILTIN_ROWS] = {
    // 移远程启年月日星期分秒开关输出手
    "\xD2\xC6\xD4\xB6\xB3\xCC\xC6\xF4\xC4\xEA\xD4\xC2\xC8\xD5\xD0\xC7\xC6\xDA\xB7\xD6\xC3\xEB\xBF\xAA\xB9\xD8"
    "\xCA\xE4\xB3\xF6\xCA\xD6",
    // 梯形图功能块运行停止清除程序读入
    "\xCC\xDD\xD0\xCE\xCD\xBC\xB9\xA6\xC4\xDC\xBF\xE9\xD4\xCB\xD0\xD0\xCD\xA3\xD6\xB9\xC7\xE5\xB3\xFD\xB3\xCC"
    "\xD0\xF2\xB6\xC1\xC8\xEB",
    // 存储器设中时间密码语言类型自文背
    "\xB4\xE6\xB4\xA2\xC6\xF7\xC9\xE8\xD6\xD0\xCA\xB1\xBC\xE4\xC3\xDC\xC2\xEB\xD3\xEF\xD1\xD4\xC0\xE0\xD0\xCD"
    "\xD7\xD4\xCE\xC4\xB1\xB3",
    // 光简体是否动偏定保持值钟当前增益
    "\xB9\xE2\xBC\xF2\xCC\xE5\xCA\xC7\xB7\xF1\xB6\xAF\xC6\xAB\xB6\xA8\xB1\xA3\xB3\xD6\xD6\xB5\xD6\xD3\xB5\xB1"
    "\xC7\xB0\xD4\xF6\xD2\xE6",
    // 上下限温度压力模拟量电存流器取参
    "\xC9\xCF\xCF\xC2\xCF\xDE\xCE\xC2\xB6\xC8\xD1\xB9\xC1\xA6\xC4\xA3\xC4\xE2\xC1\xBF\xB5\xE7\xB4\xE6\xC1\xF7"
    "\xC6\xF7\xC8\xA1\xB2\xCE",
    // 数写系统方故障警报寄
    "\xCA\xFD\xD0\xB4\xCF\xB5\xCD\xB3\xB7\xBD\xB9\xCA\xD5\xCF\xBE\xAF\xB1\xA8\xBC\xC4",
};

void LoadBuiltinGlyphs(int nGlyphs) {
    if (!g_pGlyphFontFile)
        return;
    for (int n = 0; n < nGlyphs && n < LCD_BUILTIN_GLYPHS; ++n) {
        const int nRow = n / LCD_BUILTIN_SLOTS;
        const int nSlot = n % LCD_BUILTIN_SLOTS;
        const auto* pCode = reinterpret_cast<const uint8_t*>(LCD_GLYPH_SETS[nRow]) + 2 * nSlot;
        uint8_t glyph[GLYPH_FONT_GLYPH_BYTES];
        // A glyph the font cannot give keeps what the slot held.
        if (ReadFontGlyph(pCode[0], pCode[1], glyph))
            std::memcpy(g_lcdChineseGlyphs[nRow][nSlot], glyph, 32);
    }
}
