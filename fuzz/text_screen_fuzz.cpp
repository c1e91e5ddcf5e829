// Fuzz target: the text-screen editor's model on any screen bytes, as a program file or an upload can
// bring them, and the one reader of a screen's bytes that every renderer walks. The input's screens are
// read, rendered in every form and edited as the user would: palette clicks, typed characters, phone
// rows, the fields the editor's lists offer, clearing; then stored into the program and loaded again.
// The cursor stays on the screen, every item the reader gives lies within its screen, and what is
// stored saves as a program file that loads and saves to the same bytes.
//   byte 0      TEXT_FLAG_* bits
//   byte 1      a count of screens (modulo 32) whose 64 bytes follow, from H01 on; the rest are blank
//   then        a count of record patches and the patches (see record_patch.h)
//   then        edits, each an operation byte and its arguments, to the input's end
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fresh_program.h"
#include "fuzz_env.h"
#include "input_script.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "model/screen_fields.h"
#include "model/text_screen_edit_model.h"
#include "panel/text_screen_reader.h"
#include "panel/text_screen_render.h"
#include "platform/archive.h"
#include "program_bytes.h"
#include "record_patch.h"
#include "text_screen_script.h"

namespace {

constexpr int CELLS = 64;
constexpr int COLS = 16;
constexpr int ROWS = 4;
constexpr LcdGlyph UNTOUCHED = -1000;

constexpr FieldList FIELD_LISTS[] = {FieldList::T,       FieldList::C,     FieldList::R, FieldList::G,
                                     FieldList::I,       FieldList::M,     FieldList::X, FieldList::Z,
                                     FieldList::DataReg, FieldList::Analog};
constexpr AnalogKind ANALOG_KINDS[] = {AnalogKind::A, AnalogKind::AT, AnalogKind::AQ};

void CheckItems(const TextScreen& screen) {
    for (const ScreenItem& item : ReadTextScreen(screen)) {
        FUZZ_REQUIRE(item.nRow >= 0 && item.nRow < ROWS && item.nRows >= 1 && item.nRow + item.nRows <= ROWS);
        FUZZ_REQUIRE(item.nCol >= 0 && item.nWidth >= 1 && item.nCol + item.nWidth <= COLS);
    }
}

// Every form of the screen into cells of exactly the screen's size, so a write past them is a finding.
void Render(const ProgramData& program, const int* charToGlyph, const TextScreen& screen, bool bLive) {
    static const ElemState NO_STATES{};
    static const float ANALOG_IN[8] = {1.5f, 0, 9.99f, 0, 0, 0, 0, 10.0f};
    TextScreenSource source{program, NO_STATES, ANALOG_IN, charToGlyph};
    source.bLive = bLive;
    source.bRun = bLive;
    for (ScreenForm form : {ScreenForm::Lcd, ScreenForm::Print, ScreenForm::Preview}) {
        std::vector<LcdGlyph> cells(CELLS, UNTOUCHED);
        std::vector<int> fields(CELLS, 0);
        RenderScreenBytes(source, screen, form, cells.data(), fields.data());
    }
}

// Every screen that holds more than blanks is read and rendered (a blank one is the seeds' daily fare).
void CheckScreens(const ProgramData& program, const int* charToGlyph, bool bLive) {
    for (int s = 1; s < TEXT_SCREEN_COUNT; ++s) {
        const TextScreen& screen = program.m_textScreens[s];
        const std::span<const uint8_t> bytes(&screen.m_text[0][0], CELLS);
        if (s > 1 && std::ranges::all_of(bytes, [](uint8_t by) { return by == ' '; }))
            continue;
        CheckItems(screen);
        Render(program, charToGlyph, screen, bLive);
    }
}

void CheckModel(const CTextScreenEditModel& model) {
    FUZZ_REQUIRE(model.Screen() >= 0 && model.Screen() < TEXT_SCREENS);
    FUZZ_REQUIRE(model.Cursor() >= 0 && model.Cursor() < CELLS);
    const int nBad = model.FirstBadPhoneScreen();
    FUZZ_REQUIRE(nBad >= -1 && nBad < PHONE_SCREEN_LIMIT);
}

void ApplyListEntry(CTextScreenEditModel& model, const ProgramData& program, CInputScript& script) {
    static const FieldListLabels s_labels = LoadFieldListLabels();
    const FieldList list = FIELD_LISTS[script.Take() % std::size(FIELD_LISTS)];
    const AnalogKind analog = ANALOG_KINDS[script.Take() % std::size(ANALOG_KINDS)];
    const int nDataReg = script.Take();
    const std::vector<FieldListEntry> entries =
        FieldListEntries(list, CollectUsedBlocks(program), s_labels, analog, nDataReg);
    FUZZ_REQUIRE(!entries.empty());
    model.Fields().ApplyChoice(entries[script.Take() % entries.size()].choice);
}

// One edit as the dialog makes it; false at the input's end.
bool Edit(CTextScreenEditModel& model, ProgramData& program, CInputScript& script) {
    if (script.AtEnd())
        return false;
    switch (script.Take() % 9) {
        case 0:
            model.SelectScreen(script.Take() % TEXT_SCREENS);
            break;
        case 1:
            model.SetCursor(script.Take() % CELLS);
            break;
        case 2: {
            const PaletteKind kind = PaletteKind(script.Take() % 3);
            (void)model.ClickPalette(kind, script.Take());
            break;
        }
        case 3:
            (void)model.TypeChar(char(script.Take()));
            break;
        case 4: {
            std::string strText(script.Take() % 20, ' ');
            for (char& c : strText)
                c = char(script.Take(' '));
            (void)model.PutPhoneRow(strText);
            break;
        }
        case 5:
            model.ClearScreen();
            break;
        case 6:
            ApplyListEntry(model, program, script);
            break;
        case 7:
            // The dialog's OK, then the same screens opened again.
            model.Store(program);
            RemoveStaleScreenFields(program);
            model.Load();
            break;
        default:
            model.Fields().PrepareInlineField(1 + script.Take() % 4);
            break;
    }
    CheckModel(model);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    LoadFuzzStrings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize < 1)
        return 0;
    const TextScreenScriptHead head = ReadTextScreenScriptHead(pData[0]);
    CInputScript script(std::span(pData + 1, nSize - 1));
    CFreshProgram<0> programSlot;
    ProgramData& program = *programSlot;
    BuildTextScreenProgram(program, head.bLimit200);
    const int nScreens = script.Take() % TEXT_SCREEN_COUNT;
    for (int s = 1; s <= nScreens; ++s)
        for (uint8_t& by : std::span(&program.m_textScreens[s].m_text[0][0], CELLS))
            by = script.Take(' ');
    PatchBlockRecords(program, script);

    int charToGlyph[256];
    BuildCharsetTable(charToGlyph, head.bNewSet, head.nCodePage);
    CheckScreens(program, charToGlyph, head.bLive);

    CTextScreenEditModel model(program, head.bNewSet, head.nCodePage);
    model.Load();
    CheckModel(model);
    while (Edit(model, program, script)) {
    }
    model.Store(program);
    RemoveStaleScreenFields(program);
    CheckScreens(program, charToGlyph, head.bLive);

    const ProgramIdentity identity{1, program.m_byModelCode};
    const std::vector<uint8_t> saved = SaveProgramBytes(program, identity);
    CFreshProgram<1> loadedSlot;
    ProgramData& loaded = *loadedSlot;
    ProgramIdentity loadedIdentity;
    FUZZ_REQUIRE(LoadProgramBytes(saved, loaded, loadedIdentity));
    FUZZ_REQUIRE(SaveProgramBytes(loaded, loadedIdentity) == saved);
    return 0;
}
