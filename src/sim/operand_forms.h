// Simulation: what the three bytes of a block operand name, read the same way where an operand is
// decoded at an evaluation and where it is compiled once for the evaluations to come, and the state a
// contact letter and number in a record read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "model/run_state.h"
#include "model/shared_codes.h"

// The element states as one array, in ElemState's order: its families follow each other without a
// gap, so a family's first element and a number find a state.
inline const int32_t* ElemStates(const ElemState& e) {
    return reinterpret_cast<const int32_t*>(&e);
}

// The kind of an OperandRef: the low nibble after an 0xF_ first byte (the G records' form), else the
// high nibble. A four-digit constant (third byte 0xFF) has none: -1.
inline int OperandKindOf(const uint8_t* p) {
    if (p[0] >= 0xF0)
        return p[0] & 0x0F;
    if (p[2] == 0xFF)
        return -1;
    return p[0] >> 4;
}

// An OperandRef of kind nKind names no element: a constant, or one of the two unused kinds.
inline bool IsConstantOperandKind(int nKind) {
    return nKind < 0 || nKind == okPositive || nKind == okNegative || nKind == 14 || nKind == 15;
}

// The value of such an OperandRef. Only the signed constants are worked out from their digits; the
// unused kinds read 0.
inline int OperandConstant(const uint8_t* p, int nKind) {
    if (nKind < 0)
        return BcdToInt(p[0]) * 100 + BcdToInt(p[1]);
    const int nMagnitude = (p[0] & 0x0F) * 10000 + BcdToInt(p[1]) * 100 + BcdToInt(p[2]);
    return nKind == okPositive ? nMagnitude : nKind == okNegative ? -nMagnitude : 0;
}

// What a ValueSource names: its own digits, an element of OperandKind nKind and number nNumber, an
// AQ channel's count or a register (which read their own way), or nothing (which reads 0).
constexpr int SOURCE_DIGITS = -1;
constexpr int SOURCE_NOTHING = -2;
constexpr int SOURCE_AQ_COUNT = -3;
constexpr int SOURCE_REGISTER = -4;
struct SourceRef {
    int nKind;
    int nNumber;
};

inline SourceRef ValueSourceRefOf(const uint8_t* p) {
    const uint8_t b0 = p[0];
    if (b0 < VS_CONSTANT_END)
        return {SOURCE_DIGITS, 0};
    if (b0 == VS_TWO_LETTER) {
        // By the sub-code VS_SUB_AT .. VS_SUB_AR.
        static_assert(VS_SUB_AT == 1 && VS_SUB_AQ == 2 && VS_SUB_DR == 3 && VS_SUB_AS == 4 && VS_SUB_AR == 8);
        static constexpr int SUB_KINDS[] = {
            SOURCE_NOTHING, okAT, SOURCE_AQ_COUNT, SOURCE_REGISTER, okAS, okMD, okPI, okMX, okAR};
        return p[1] < std::size(SUB_KINDS) ? SourceRef{SUB_KINDS[p[1]], p[2]} : SourceRef{SOURCE_NOTHING, 0};
    }
    // By the high nibble 0xA .. 0xF; the timers and counters from 17 on have nibbles of their own.
    struct Nibble {
        int nKind;
        int nFirst;
    };
    static constexpr Nibble NIBBLES[] = {{okA, 0}, {okT, 0}, {okC, 0}, {okV, 0}, {okT, 16}, {okC, 16}};
    const Nibble nibble = NIBBLES[(b0 >> 4) - 0xA];
    return {nibble.nKind, nibble.nFirst + (b0 & 0x0F)};
}

// The digits of a constant ValueSource: six, or the first four.
inline int ValueSourceDigits(const uint8_t* p, int nDigits) {
    return nDigits == 6 ? BcdToInt(p[0]) * 10000 + BcdToInt(p[1]) * 100 + BcdToInt(p[2])
                        : BcdToInt(p[0]) * 100 + BcdToInt(p[1]);
}

// A ValueSource reads no more than its digits can show.
constexpr int COUNT_CAP = 999999;
inline int ValueSourceCap(int nDigits) {
    return nDigits == 6 ? COUNT_CAP : 9999;
}

// The families a contact letter reads, by letter: where the family starts among the element states,
// how many it holds, and whether the letter (lower case) reads them inverted. Block inputs are read
// this way on every evaluation.
struct ContactFamily {
    int16_t nFirst;
    int16_t nCount;
    bool bInverted;
};
inline constexpr int ElemOffset(size_t nBytes) {
    return int(nBytes / sizeof(int32_t));
}
inline constexpr std::array<ContactFamily, 128> CONTACT_FAMILIES = [] {
    std::array<ContactFamily, 128> result{};
    struct Letter {
        char c;
        int nFirst;
        int nCount;
    };
    const Letter letters[] = {
        {'I', ElemOffset(offsetof(ElemState, m_i)), 12},
        {'X', ElemOffset(offsetof(ElemState, m_x)), 12},
        {'Z', ElemOffset(offsetof(ElemState, m_z)), 4},
        {'Q', ElemOffset(offsetof(ElemState, m_q)), 8},
        {'Y', ElemOffset(offsetof(ElemState, m_y)), 12},
        {'M', ElemOffset(offsetof(ElemState, m_m)), 63},
        {'N', ElemOffset(offsetof(ElemState, m_n)), 63},
        {'T', ElemOffset(offsetof(ElemState, m_t)), RUN_BLOCKS},
        {'C', ElemOffset(offsetof(ElemState, m_c)), RUN_BLOCKS},
        {'R', ElemOffset(offsetof(ElemState, m_r)), RUN_BLOCKS},
        {'G', ElemOffset(offsetof(ElemState, m_g)), RUN_BLOCKS},
    };
    for (const Letter& letter : letters) {
        result[size_t(letter.c)] = {int16_t(letter.nFirst), int16_t(letter.nCount), false};
        result[size_t(letter.c - 'A' + 'a')] = {int16_t(letter.nFirst), int16_t(letter.nCount), true};
    }
    return result;
}();

// The state of contact letter cLetter (upper case normal, lower case inverted) number nIndex + 1; 0
// for a letter of no element and a number outside its family.
inline int ContactState(const ElemState& e, char cLetter, int nIndex) {
    const unsigned char c = static_cast<unsigned char>(cLetter);
    if (c >= CONTACT_FAMILIES.size())
        return 0;
    const ContactFamily family = CONTACT_FAMILIES[c];
    // A letter of no element has no count.
    if (nIndex < 0 || nIndex >= family.nCount)
        return 0;
    const int32_t nState = ElemStates(e)[family.nFirst + nIndex];
    return family.bInverted ? (nState == 0 ? 1 : 0) : nState;
}
