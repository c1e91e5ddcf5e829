// Program model: the field side of the text-screen editor without its window: the blocks and
// elements its lists offer, what a list choice writes into the current screen, the rules that free
// cells before anything is written, and the preview cells of the screens. The dialog shows the lists
// and the preview and forwards the user's choices here.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/program_data.h"
#include "model/shared_codes.h"

// The blocks the program's coils use, in the order of the lines; a block used twice stands twice.
struct UsedBlocks {
    std::vector<int> timers;                    // a 'P' coil's timer brings the next number after it
    std::vector<std::pair<int, int>> counters;  // number and the mode byte's high nibble
    std::vector<int> clocks;
    std::vector<int> comparators;
};
UsedBlocks CollectUsedBlocks(const ProgramData& program);

// What a list entry writes.
enum class FieldForm { SetValueRow, LiveValueRow, Inline, ClockSetRows, Clear };
struct FieldChoice {
    FieldForm form = FieldForm::Clear;
    char cKind = ' ';  // the kind letter as the screen stores it (O for AQ, W for AT, D for DR)
    int n = 0;
    int nSub = 1;
};
struct FieldListEntry {
    std::string strText;
    FieldChoice choice;
};

// The lists of the editor by their control ids; the analog list shows the kind list 1304 chose.
enum class FieldList {
    T = 1126,
    C = 1127,
    R = 1128,
    G = 1129,
    I = 1130,
    M = 1131,
    X = 1132,
    Z = 1133,
    DataReg = 1290,
    Analog = 1305
};
enum class AnalogKind { A, AT, AQ };

// The texts of strings 61526..61531, in that order.
struct FieldListLabels {
    std::string text[6];
};
FieldListLabels LoadFieldListLabels();

// The entries of one list, ending with the entry " " that clears the cursor row. nDataReg: the data
// register list's chosen number (1..240), 0 for none, which leaves only the clearing choice.
std::vector<FieldListEntry> FieldListEntries(FieldList list, const UsedBlocks& used,
                                             const FieldListLabels& labels, AnalogKind analog = AnalogKind::A,
                                             int nDataReg = 0);

// The editor's working copy: the screens' bytes, their preview cells, the cursor cell 0..63 of the
// current screen 1..31 and the modified mark.
struct ScreenEditState {
    TextScreen screens[TEXT_SCREEN_COUNT] = {};
    LcdGlyph preview[TEXT_SCREEN_COUNT - 1][64] = {};
    int nCursor = 0;
    int nScreen = 1;
    bool bModified = false;
};

class CScreenFieldModel {
public:
    // The program supplies the block records and AQ ranges the preview shows, charToGlyph the
    // glyphs of the device characters.
    CScreenFieldModel(const ProgramData& program, const int* charToGlyph, ScreenEditState& edit)
        : m_program(program), m_charToGlyph(charToGlyph), m_edit(edit) {}

    // A list choice on the cursor row of the current screen.
    void ApplyChoice(const FieldChoice& choice);
    // Frees the cells of an inline field of nWidth at the cursor.
    void PrepareInlineField(int nWidth);
    // Removes a row field or phone row in row nRow (an R set-value row takes every R set-value row).
    void ClearRowField(int nRow);
    // Removes the inline fields that nCells written from the cursor would break into.
    void ClearFieldsAtCursor(int nCells);
    // Every screen's preview from its bytes.
    void RebuildPreview();
    // The preview cells of the field that starts at nCell of the current screen.
    void LayoutField(int nCell);
    // The set value of block n as the preview shows it.
    std::string FormatSetValue(char cKind, int n, int nSub) const;

    // The cells an inline field of this kind and number takes (a mode-8 counter four).
    int InlineWidth(uint8_t byKind, int n) const;

private:
    uint8_t* Bytes() { return &m_edit.screens[m_edit.nScreen].m_text[0][0]; }
    LcdGlyph* Glyphs() { return m_edit.preview[m_edit.nScreen - 1]; }
    void BlankCells(int nCell, int nCount);
    void RemoveInlineAt(int nCell);
    void WriteRow(const FieldChoice& choice);
    void WriteClockRows(const FieldChoice& choice);
    void WriteInline(const FieldChoice& choice);
    void NextRow();

    const ProgramData& m_program;
    const int* m_charToGlyph;
    ScreenEditState& m_edit;
};
