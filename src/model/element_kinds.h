// Application core: the element numberings every subsystem shares, and the contact sources of blocks.
// ElementKind serves tools, cells, dialogs and live values; NoteKind only the element comment store.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The kind of an element as tools, cells, the element dialog, live values and the simulation see it.
// An unscoped enumeration over int: the same ints also carry the non-element values below (no tool,
// the Enter key's insert action, "not a block coil"), and every subsystem stores them as plain ints.
enum ElementKind : int {
    ekNone = 0,  // no element; also the tool after a right click
    ekInput = 1,
    ekExpInput = 2,
    ekZInput = 3,
    ekOutput = 4,
    ekExpOutput = 5,
    ekMarker = 6,
    ekTimer = 7,
    ekCounter = 8,
    ekRtc = 9,
    ekAnalogCompare = 10,
    ekEdge = 11,
    ekTextScreen = 12,
    ekPwm = 13,
    ekLink = 14,
    ekLine = 15,
    ekVLink = 16,
    ekDelete = 17,
    ekInsertLine = 18,
    ekCommentRow = 19,
    ekAS = 20,
    ekMD = 21,
    ekPI = 22,
    ekMX = 23,
    ekAR = 24,
    ekBlankCoil = 25,
    ekNMarker = 26,
    ekV = 27,
    ekA = 28,
    ekAT = 29,
    ekAQ = 30,
    ekDR = 31,
    ekShift = 32,
    ekMU = 34,
};

// Values of the same ints that name no element.
constexpr int EK_NO_TOOL = -1;            // every key action of the editor leaves the tool here
constexpr int EK_NOT_A_BLOCK_COIL = -1;   // a coil letter of no block kind
constexpr int EK_TOOL_INSERT_BELOW = 33;  // the tool only while the Enter key inserts a line below

// The kind of a coil cell from its prefix byte and its letter: the one-letter coils and blocks, the
// two-letter blocks (MD, PI, MX and MU by the letter alone; AR and DR, AS and the shift block by the
// prefix), or EK_NOT_A_BLOCK_COIL for any other letter, the blank included.
int ElemKindFromCoil(uint8_t byPrefix, uint8_t byLetter);

// Capability bits of a model code: the block kinds its programs may use and its front panel.
constexpr int MODEL_LCD_PANEL = 0x02;       // the LCD background, the status lamp and the first key layout
constexpr int MODEL_HAS_PWM = 0x04;         // P blocks
constexpr int MODEL_NO_ANALOG = 0x08;       // no analog knobs
constexpr int MODEL_LARGE_PANEL = 0x10;     // the large picture with four knobs
constexpr int MODEL_HAS_LINK = 0x20;        // L and MU blocks
constexpr int MODEL_EIGHT_SWITCHES = 0x40;  // with 0x08 on the small picture: eight input switches

// The capability bit that a model needs for blocks of kind nKind; 0 for kinds every model has.
constexpr int ModelBitOfKind(int nKind) {
    return nKind == ekPwm ? MODEL_HAS_PWM : nKind == ekLink || nKind == ekMU ? MODEL_HAS_LINK : 0;
}

// The kinds that only 300-line programs have: the 200-line series lacks N, the two-letter blocks and
// the shift block.
constexpr bool IsKindOf300LinesOnly(int nKind) {
    switch (nKind) {
        case ekNMarker:
        case ekAS:
        case ekMD:
        case ekPI:
        case ekMX:
        case ekAR:
        case ekDR:
        case ekShift:
        case ekMU:
            return true;
        default:
            return false;
    }
}

// What a series has: whether a program of the series bLimit200 names (ProgramData::m_bLimit200) may
// hold elements of kind nKind. The keys, the palette and the program check all ask this, so no way
// into the editor or out of it lets a 200-line program hold an element its series lacks. Values that
// name no element (the wire, the row tools, no tool) belong to every series.
constexpr bool SeriesHasKind(int nKind, bool bLimit200) {
    return !bLimit200 || !IsKindOf300LinesOnly(nKind);
}

// What a program may be given: elements of a kind its series has and its model (code nModelCode) has
// the capability bit of.
constexpr bool ProgramMayHoldKind(int nKind, int nModelCode, bool bLimit200) {
    const int nNeeds = ModelBitOfKind(nKind);
    return (nModelCode & nNeeds) == nNeeds && SeriesHasKind(nKind, bLimit200);
}

// The kind of an element in the element comment store, its file image and the comment table. It is a
// numbering of its own: it agrees with ElementKind for I, X, Z, Q, Y, M, H, P and L only.
enum NoteKind : int {
    nkInput = 1,
    nkExpInput = 2,
    nkZInput = 3,
    nkOutput = 4,
    nkExpOutput = 5,
    nkMarker = 6,
    nkNMarker = 7,
    nkTimer = 8,
    nkCounter = 9,
    nkRtc = 10,
    nkAnalogCompare = 11,
    nkTextScreen = 12,
    nkPwm = 13,
    nkLink = 14,
    nkAS = 20,
    nkMD = 21,
    nkPI = 22,
    nkMX = 23,
    nkAR = 24,
    nkShift = 25,
    nkDR = 26,
    nkMU = 27,
    nkAT = 28,
    nkAQ = 29,
    nkA = 30,
    nkV = 31,
};

// One comment kind: the letters of its element names and how many elements it has (numbers
// 1..nElements, keys 0..nElements - 1). The values 15..19 are no kind.
struct NoteKindEntry {
    NoteKind kind;
    const char* pszLetters;
    int nElements;
};

inline constexpr std::array<NoteKindEntry, 26> NOTE_KIND_TABLE = {{
    {nkInput, "I", 12},
    {nkExpInput, "X", 12},
    {nkZInput, "Z", 4},
    {nkOutput, "Q", 8},
    {nkExpOutput, "Y", 12},
    {nkMarker, "M", 63},
    {nkNMarker, "N", 63},
    {nkTimer, "T", 31},
    {nkCounter, "C", 31},
    {nkRtc, "R", 31},
    {nkAnalogCompare, "G", 31},
    {nkTextScreen, "H", 31},
    {nkPwm, "P", 2},
    {nkLink, "L", 8},
    {nkAS, "AS", 31},
    {nkMD, "MD", 31},
    {nkPI, "PI", 15},
    {nkMX, "MX", 15},
    {nkAR, "AR", 15},
    {nkShift, "S", 1},
    {nkDR, "DR", 240},
    {nkMU, "MU", 15},
    {nkAT, "AT", 4},
    {nkAQ, "AQ", 4},
    {nkA, "A", 8},
    {nkV, "V", 8},
}};

// The table entry of a comment kind, or null for a value that is no kind (any int may come from a file).
constexpr const NoteKindEntry* NoteKindEntryOf(int nKind) {
    for (const NoteKindEntry& entry : NOTE_KIND_TABLE)
        if (entry.kind == nKind)
            return &entry;
    return nullptr;
}

// A contact source inside a block record: the element letter (upper case normally open, lower case
// inverted) and the element number as a plain byte. 'L', 'o' stands for no input, shown as "Low".
struct ContactRef {
    uint8_t m_byLetter;
    uint8_t m_byNumber;
};
static_assert(sizeof(ContactRef) == 2);

constexpr ContactRef CONTACT_REF_NONE = {'L', 'o'};

// No contact letter is 'L', so the first byte alone tells a missing input.
constexpr bool IsNoInput(const ContactRef& ref) {
    return ref.m_byLetter == 'L';
}

// The contact letters of the 200-line program (no N), in the order of the block pages' source lists
// after their "Low" entry.
inline constexpr std::string_view g_strContactLetters = "IXZQYMTCRGixzqymtcrg";
// The same lists on the 300-line program.
inline constexpr std::string_view CONTACT_LETTERS_ALL = "IXZQYMNTCRGixzqymntcrg";

// The contact letter of entry nIndex of a contact-source list whose entry 0 is "Low": entries 1..22 of
// the full letter set, or on a 200-line program (bLimit200) entries 1..20 of g_strContactLetters, where
// 21 and 22 still give 'r' and 'g'. Every other entry, 0 included, gives ' '; callers write 'L', 'o'
// for entry 0 themselves.
char ContactLetterFromIndex(int nIndex, bool bLimit200);
// The entry of a contact-source list (entry 0 "Low") that shows letter byLetter: its place in the
// list of the program's series. N and n keep their places of the full list (7 and 18) on a 200-line
// program too; every other byte, 'L' of a missing input included, gives 0.
int ContactIndexFromLetter(uint8_t byLetter, bool bLimit200);
// The largest element number of a contact letter (either case) as the block pages accept it: I, X, Y
// 0C; Z 04; Q 08; M, N 3F; T, C, R, G 1F; on a 200-line program M, N, T, C, R and G stop at 0F.
// 0 for a byte that names no contact.
int ContactNumberLimit(uint8_t byLetter, bool bLimit200);
// The input that entry nEntry of a contact-source list names: 'L', 'o' for entry 0 (Low) and for an
// entry beyond the list, else its letter with the number 1.
ContactRef ContactRefFromEntry(int nEntry, bool bLimit200);
