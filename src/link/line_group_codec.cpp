// Device link: the codec of program line groups, new and old payload forms.
#include "link/line_group_codec.h"

namespace {

// Converts groups of four ladder lines between the program's byte layout and the payload of a line
// group frame, in a new and an old form. Encoding copies cell and coil characters and folds the
// vertical links of each column into one hex digit. Decoding writes the characters first and then
// spreads the digit back over the link bytes, in the program layout for the new form and in a
// tighter 12-byte line for the old. Groups are decoded in ascending order, because a digit may
// also alter the last line of the group before.
struct PrefixCode {
    uint8_t byPrefix;
    uint8_t byCode;
};

// Searched in both directions, so encoding and decoding stay inverse as long as prefixes and codes
// are each unique.
constexpr PrefixCode PREFIX_CODES[] = {
    {uint8_t(CoilMode::Normal), '1'},
    {uint8_t(CoilMode::Set), '2'},
    {uint8_t(CoilMode::Reset), '3'},
    {uint8_t(CoilMode::Toggle), '4'},
};

constexpr int NEW_GROUP_BYTES = LINE_GROUP_LINES * PROG_LINE_BYTES;  // 64
constexpr int OLD_GROUP_BYTES = LINE_GROUP_LINES * OLD_LINE_BYTES;   // 48

// The digit of a column: bit 3 - i for each line i whose cell is joined to the line above.
uint8_t LinkDigitOf(ConstLineBytes lines, int nFirstLine, int nColumn) {
    int v = 0;
    for (int i = 0; i < LINE_GROUP_LINES; ++i) {
        const uint8_t byLink = lines[LadderLinkIndex(nFirstLine + i, nColumn)];
        if (byLink == LINK_UP_END || byLink == LINK_JUNCTION)
            v |= 8 >> i;
    }
    return uint8_t(v < 10 ? '0' + v : 'A' + v - 10);
}

// Returns -1 for anything but an upper-case hex digit, so a bad byte can be told from '0', which
// is valid and clears the flags.
int UpperHexValue(uint8_t by) {
    if (by >= '0' && by <= '9')
        return by - '0';
    if (by >= 'A' && by <= 'F')
        return by - 'A' + 10;
    return -1;
}

// The shared rule of both line layouts: nStride bytes per line, the flag at nOffset + stride * i in
// links and the link byte at nOffset + nLinkShift + stride * i in lines.
void ApplyLinkDigit(uint8_t byDigit, int nOffset, int nStride, int nLinkShift, LineBytes lines,
                    LineBytes links) {
    const int v = UpperHexValue(byDigit);
    if (v < 0 || nOffset < 0 || nOffset + nLinkShift + nStride * (LINE_GROUP_LINES - 1) >= PROG_LINES_BYTES)
        return;
    // Filled completely before any link byte is written, since each line's link also depends on
    // the bit of the line below.
    bool bSet[LINE_GROUP_LINES];
    for (int i = 0; i < LINE_GROUP_LINES; ++i) {
        bSet[i] = (v & (8 >> i)) != 0;
        links[nOffset + nStride * i] = bSet[i] ? LINK_DOWN : 0;
    }
    for (int i = 0; i < LINE_GROUP_LINES; ++i) {
        // The next line of line 3 lies in the next group, whose digit decides it.
        const bool bNext = i + 1 < LINE_GROUP_LINES && bSet[i + 1];
        uint8_t& byLink = lines[nOffset + nLinkShift + nStride * i];
        if (bSet[i])
            byLink = bNext ? LINK_JUNCTION : LINK_UP_END;
        else if (bNext)
            byLink = LINK_DOWN;
    }
    // The link into line 0 leaves the last line of the previous group.
    const int nAbove = nOffset + nLinkShift - nStride;
    // The offset test excludes the first group, where nAbove would be negative.
    if (bSet[0] && nOffset >= nStride) {
        uint8_t& byLink = lines[nAbove];
        // An upward end there gains a downward branch and becomes a junction. Decoding the
        // previous group later would overwrite this result.
        byLink = byLink == LINK_UP_END ? LINK_JUNCTION : LINK_DOWN;
    }
}

bool NotBlank(uint8_t by) {
    return by != ' ';
}

}  // namespace

// The letter after the prefix is needed because the toggle prefix also begins a block name. Bytes
// outside the table pass unchanged.
uint8_t CoilPrefixCode(uint8_t byPrefix, uint8_t byLetter) {
    if (byPrefix == uint8_t(CoilMode::Toggle) && byLetter == 'I')
        return byPrefix;  // the PI block
    for (const PrefixCode& row : PREFIX_CODES)
        if (row.byPrefix == byPrefix)
            return row.byCode;
    return byPrefix;
}

uint8_t CoilPrefixFromCode(uint8_t byCode) {
    for (const PrefixCode& row : PREFIX_CODES)
        if (row.byCode == byCode)
            return row.byPrefix;
    return byCode;
}

bool EncodeLineGroup(ConstLineBytes lines, int nGroup, LineGroupData& data) {
    if (nGroup < 1 || nGroup > LINE_GROUP_COUNT)
        return false;
    const int nFirst = LINE_GROUP_LINES * (nGroup - 1);
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < LINE_GROUP_LINES; ++i)
            for (int b = 0; b < 3; ++b)
                data.m_columns[c].m_cells[i][b] = lines[LadderCellIndex(nFirst + i, c) + b];
        data.m_columns[c].m_byLinkDigit = LinkDigitOf(lines, nFirst, c);
    }
    for (int i = 0; i < LINE_GROUP_LINES; ++i) {
        const int nCoil = LadderCellIndex(nFirst + i, 3);
        data.m_coils[i][0] = CoilPrefixCode(lines[nCoil], lines[nCoil + 1]);
        for (int b = 1; b < 4; ++b)
            data.m_coils[i][b] = lines[nCoil + b];
    }
    return true;
}

// Reads the same program layout as EncodeLineGroup but sends two characters per cell and three per
// coil, dropping the middle one (byte 1 of a cell, byte 2 of a coil).
bool EncodeLineGroupOld(ConstLineBytes lines, int nGroup, LineGroupDataOld& data) {
    if (nGroup < 1 || nGroup > OLD_LINE_GROUP_COUNT)
        return false;
    const int nFirst = LINE_GROUP_LINES * (nGroup - 1);
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < LINE_GROUP_LINES; ++i) {
            const int nCell = LadderCellIndex(nFirst + i, c);
            data.m_columns[c].m_cells[i][0] = lines[nCell];
            data.m_columns[c].m_cells[i][1] = lines[nCell + 2];
        }
        data.m_columns[c].m_byLinkDigit = LinkDigitOf(lines, nFirst, c);
    }
    for (int i = 0; i < LINE_GROUP_LINES; ++i) {
        const int nCoil = LadderCellIndex(nFirst + i, 3);
        data.m_coils[i][0] = CoilPrefixCode(lines[nCoil], lines[nCoil + 1]);
        data.m_coils[i][1] = lines[nCoil + 1];
        data.m_coils[i][2] = lines[nCoil + 3];
    }
    return true;
}

bool DecodeLineGroup(const LineGroupData& data, int nGroup, LineBytes lines, LineBytes links) {
    if (nGroup < 1 || nGroup > LINE_GROUP_COUNT)
        return false;
    const int nFirst = LINE_GROUP_LINES * (nGroup - 1);
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < LINE_GROUP_LINES; ++i) {
            const uint8_t* cell = data.m_columns[c].m_cells[i];
            const int nCell = LadderCellIndex(nFirst + i, c);
            for (int b = 0; b < 3; ++b)
                lines[nCell + b] = cell[b];
            // A complete cell gets a plain wire first; the digit decoded below may replace it with
            // a vertical link. An incomplete cell keeps the link byte already in lines.
            if (NotBlank(cell[0]) && NotBlank(cell[1]) && NotBlank(cell[2]))
                lines[nCell + 3] = LINK_WIRE;
        }
        DecodeLinkDigit(data.m_columns[c].m_byLinkDigit, NEW_GROUP_BYTES * (nGroup - 1) + 2 + 4 * c, lines,
                        links);
    }
    for (int i = 0; i < LINE_GROUP_LINES; ++i) {
        const int nCoil = LadderCellIndex(nFirst + i, 3);
        lines[nCoil] = CoilPrefixFromCode(data.m_coils[i][0]);
        for (int b = 1; b < 4; ++b)
            lines[nCoil + b] = data.m_coils[i][b];
    }
    return true;
}

bool DecodeLineGroupOld(const LineGroupDataOld& data, int nGroup, LineBytes lines, LineBytes links) {
    if (nGroup < 1 || nGroup > OLD_LINE_GROUP_COUNT)
        return false;
    const int nBase = OLD_GROUP_BYTES * (nGroup - 1);
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < LINE_GROUP_LINES; ++i) {
            const uint8_t* cell = data.m_columns[c].m_cells[i];
            const int nCell = nBase + OLD_LINE_BYTES * i + 3 * c;
            lines[nCell] = cell[0];
            lines[nCell + 1] = cell[1];
            if (NotBlank(cell[0]) && NotBlank(cell[1]))
                lines[nCell + 2] = LINK_WIRE;
        }
        DecodeLinkDigitOld(data.m_columns[c].m_byLinkDigit, nBase + 2 + 3 * c, lines, links);
    }
    for (int i = 0; i < LINE_GROUP_LINES; ++i) {
        const int nCoil = nBase + OLD_LINE_BYTES * i + 9;
        const uint8_t byPrefix = CoilPrefixFromCode(data.m_coils[i][0]);
        // Unlike the new form, a byte that is no known code isn't stored, and the prefix already
        // in lines stays.
        if (byPrefix != data.m_coils[i][0])
            lines[nCoil] = byPrefix;
        lines[nCoil + 1] = data.m_coils[i][1];
        lines[nCoil + 2] = data.m_coils[i][2];
    }
    return true;
}

void DecodeLinkDigit(uint8_t byDigit, int nOffset, LineBytes lines, LineBytes links) {
    // The link byte follows the flag's offset by one: group 2, column 1 has its first flag at 70
    // and link at 71.
    ApplyLinkDigit(byDigit, nOffset, PROG_LINE_BYTES, 1, lines, links);
}

void DecodeLinkDigitOld(uint8_t byDigit, int nOffset, LineBytes lines, LineBytes links) {
    // Flag and link share one index in the old layout, hence the shift of 0.
    ApplyLinkDigit(byDigit, nOffset, OLD_LINE_BYTES, 0, lines, links);
}
