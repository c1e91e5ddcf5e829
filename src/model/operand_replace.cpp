// Program model: the operand texts of the replace window, the cells they find and the replacement rules.
#include "model/operand_replace.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/element_kinds.h"
#include "model/program_data.h"
#include "model/shared_codes.h"

namespace {

// Where an operand kind may stand.
enum class Place { Contact, Coil, Both };

// One operand kind as it is typed: its letters (case counts: lower case is an inverted contact), the
// element kind whose availability the model decides, the comment kind whose element count is its range,
// where it may stand, whether its coil drives a block that only one coil may drive, and whether the
// 200-line series stops its numbers at 0F.
struct OperandForm {
    std::string_view strLetters;
    int nElementKind;
    NoteKind noteKind;
    Place place;
    bool bBlock;
    bool bStopsAt0F;
};

constexpr OperandForm OPERAND_KINDS[] = {
    // The two-letter blocks come first: MD, MX, MU and PI begin with a one-letter kind's letter.
    {"AS", ekAS, nkAS, Place::Coil, true, false},
    {"AR", ekAR, nkAR, Place::Coil, true, false},
    {"MD", ekMD, nkMD, Place::Coil, true, false},
    {"MX", ekMX, nkMX, Place::Coil, true, false},
    {"MU", ekMU, nkMU, Place::Coil, true, false},
    {"PI", ekPI, nkPI, Place::Coil, true, false},
    {"DR", ekDR, nkDR, Place::Coil, true, false},
    {"I", ekInput, nkInput, Place::Contact, false, false},
    {"i", ekInput, nkInput, Place::Contact, false, false},
    {"X", ekExpInput, nkExpInput, Place::Contact, false, false},
    {"x", ekExpInput, nkExpInput, Place::Contact, false, false},
    {"Z", ekZInput, nkZInput, Place::Contact, false, false},
    {"z", ekZInput, nkZInput, Place::Contact, false, false},
    {"Q", ekOutput, nkOutput, Place::Both, false, false},
    // A coil is never inverted: q and y are contacts only.
    {"q", ekOutput, nkOutput, Place::Contact, false, false},
    {"Y", ekExpOutput, nkExpOutput, Place::Both, false, false},
    {"y", ekExpOutput, nkExpOutput, Place::Contact, false, false},
    {"M", ekMarker, nkMarker, Place::Both, false, true},
    {"m", ekMarker, nkMarker, Place::Contact, false, true},
    {"N", ekNMarker, nkNMarker, Place::Both, false, false},
    {"n", ekNMarker, nkNMarker, Place::Contact, false, false},
    {"T", ekTimer, nkTimer, Place::Both, true, true},
    {"t", ekTimer, nkTimer, Place::Contact, false, true},
    {"C", ekCounter, nkCounter, Place::Both, true, true},
    {"c", ekCounter, nkCounter, Place::Contact, false, true},
    {"R", ekRtc, nkRtc, Place::Both, true, true},
    {"r", ekRtc, nkRtc, Place::Contact, false, true},
    {"G", ekAnalogCompare, nkAnalogCompare, Place::Both, true, true},
    {"g", ekAnalogCompare, nkAnalogCompare, Place::Contact, false, true},
    {"H", ekTextScreen, nkTextScreen, Place::Coil, true, true},
    {"P", ekPwm, nkPwm, Place::Coil, true, false},
    {"L", ekLink, nkLink, Place::Coil, true, false},
    {"S", ekShift, nkShift, Place::Coil, true, false},
};

// The last number of the 200-line series' markers and basic blocks.
constexpr int SMALL_SERIES_LAST_NUMBER = 0x0F;

constexpr size_t OPERAND_TEXT_MAX = 4;
constexpr std::string_view BLANK_OPERAND = "   ";

// The kind a normalised or typed text starts with, or none.
const OperandForm* KindOf(std::string_view strText) {
    for (const OperandForm& kind : OPERAND_KINDS)
        if (strText.substr(0, kind.strLetters.size()) == kind.strLetters)
            return &kind;
    return nullptr;
}

bool IsEdge(std::string_view strOperand) {
    return strOperand.size() == 3 && (strOperand[0] == 'D' || strOperand[0] == 'd') &&
           strOperand.substr(1) == "--";
}

// The number and the normalised text of a kind's digits, or -1 when they are not in one of the accepted
// forms: one-letter kinds take one digit, two digits, or three with a leading 0; two-letter kinds one or
// two digits. The text is padded to four characters.
int ReadDigits(const OperandForm& kind, const std::string& strPadded, std::string& strNormal) {
    const std::string_view digits = std::string_view(strPadded).substr(kind.strLetters.size());
    std::string strDigits(digits);
    while (!strDigits.empty() && strDigits.back() == ' ')
        strDigits.pop_back();
    if (kind.strLetters.size() == 1 && strDigits.size() == 3 && strDigits[0] == '0')
        strDigits.erase(0, 1);
    if (strDigits.empty() || strDigits.size() > 2 || !std::ranges::all_of(strDigits, IsOperandHexDigit))
        return -1;
    if (strDigits.size() == 1)
        strDigits.insert(0, 1, '0');
    strNormal = std::string(kind.strLetters) + strDigits;
    return HexNumberValue(strDigits[0], strDigits[1]);
}

int LastNumberOf(const OperandForm& kind, bool bLimit200) {
    const NoteKindEntry* pEntry = NoteKindEntryOf(kind.noteKind);
    const int nLast = pEntry ? pEntry->nElements : 0;
    return bLimit200 && kind.bStopsAt0F ? std::min(nLast, SMALL_SERIES_LAST_NUMBER) : nLast;
}

bool OnModel(const OperandForm& kind, int nModelCode, bool bLimit200) {
    const int nNeeds = ModelBitOfKind(kind.nElementKind);
    return (nModelCode & nNeeds) == nNeeds && !(bLimit200 && IsKindOf300LinesOnly(kind.nElementKind));
}

bool IsOutputCoil(const ProgramLine& line) {
    return !line.HasTwoLetterCoil() &&
           std::string_view("QYMN").find(char(line.m_byCoilLetter)) != std::string_view::npos;
}

void WriteBytes(uint8_t* pDest, std::string_view str) {
    std::memcpy(pDest, str.data(), str.size());
}

}  // namespace

int NormalizeOperand(std::string& strText, int nModelCode, bool bLimit200) {
    if (strText.size() > OPERAND_TEXT_MAX)
        return OPERAND_INVALID;
    std::string strPadded = strText;
    strPadded.resize(OPERAND_TEXT_MAX, ' ');
    if (strPadded.find_first_not_of(' ') == std::string::npos) {
        strText = BLANK_OPERAND;
        return OPERAND_VALID;
    }
    // The edge contacts have no number; their cells show two dashes after the letter.
    if ((strPadded[0] == 'D' || strPadded[0] == 'd') && strPadded[1] != 'R') {
        const std::string_view rest = std::string_view(strPadded).substr(1);
        if (rest == "   " || rest == "-- " || rest == "---") {
            strText = std::string(1, strPadded[0]) + "--";
            return OPERAND_VALID;
        }
        return OPERAND_INVALID;
    }
    const OperandForm* pKind = KindOf(strPadded);
    if (!pKind)
        return OPERAND_INVALID;
    std::string strNormal;
    const int nNumber = ReadDigits(*pKind, strPadded, strNormal);
    if (nNumber < 1 || nNumber > LastNumberOf(*pKind, bLimit200))
        return OPERAND_INVALID;
    strText = strNormal;
    return OnModel(*pKind, nModelCode, bLimit200) ? OPERAND_VALID : OPERAND_NOT_ON_MODEL;
}

bool CellHoldsOperand(const ProgramLine& line, int nCell, std::string_view strOperand) {
    const auto* pLine = reinterpret_cast<const uint8_t*>(&line);
    if (nCell != LINE_COIL_CELL)
        return strOperand.size() == 3 && std::memcmp(pLine + 4 * nCell, strOperand.data(), 3) == 0;
    if (strOperand.size() == 4)
        return std::memcmp(pLine + LINE_COIL_PREFIX, strOperand.data(), 4) == 0;
    return strOperand.size() == 3 && !line.HasTwoLetterCoil() &&
           std::memcmp(pLine + LINE_COIL_LETTER, strOperand.data(), 3) == 0;
}

CellMatcher OperandMatcher(const ProgramData& program, std::string strOperand) {
    return [&program, strOperand = std::move(strOperand)](int nLine, int nCell) {
        return CellHoldsOperand(program.m_program.Line(nLine), nCell, strOperand);
    };
}

ReplaceOutcome ReplaceOperandAt(ProgramData& program, int nLine, int nCell, std::string_view strReplacement) {
    if (nLine < 0 || nLine >= PROG_MAX_LINES || nCell < 0 || nCell > LINE_COIL_CELL)
        return ReplaceOutcome::KindRefused;
    ProgramLine& line = program.m_program.Line(nLine);
    const bool bCoil = nCell == LINE_COIL_CELL;
    const bool bBlank = strReplacement == BLANK_OPERAND;
    const OperandForm* pKind = bBlank || IsEdge(strReplacement) ? nullptr : KindOf(strReplacement);
    if (!bBlank && !IsEdge(strReplacement) && !pKind)
        return ReplaceOutcome::KindRefused;
    const Place place = bBlank ? Place::Both : pKind ? pKind->place : Place::Contact;
    if ((bCoil && place == Place::Contact) || (!bCoil && place == Place::Coil))
        return ReplaceOutcome::KindRefused;

    if (!bCoil) {
        // The link byte after the contact stays: the wiring of the rung is not the operand's.
        WriteBytes(&line.m_contacts[nCell].m_byLetter, strReplacement.substr(0, 3));
        return ReplaceOutcome::Replaced;
    }
    if (bBlank) {
        line.m_byCoilPrefix = line.m_byCoilLetter = line.m_szCoilNumber[0] = line.m_szCoilNumber[1] = ' ';
        return ReplaceOutcome::Replaced;
    }
    const bool bTwoLetter = pKind->strLetters.size() == 2;
    if (pKind->bBlock) {
        for (int n = 0; n < PROG_MAX_LINES; ++n)
            if (CellHoldsOperand(program.m_program.Line(n), LINE_COIL_CELL, strReplacement))
                return bTwoLetter ? ReplaceOutcome::TwoLetterBlockDriven : ReplaceOutcome::BlockDriven;
    }
    if (bTwoLetter) {
        WriteBytes(&line.m_byCoilPrefix, strReplacement);
        return ReplaceOutcome::Replaced;
    }
    // An output keeps its set, reset or toggle mode only from another output; a block coil, and an output
    // that takes the place of a block, has the plain mode.
    const bool bKeepMode = !pKind->bBlock && IsOutputCoil(line);
    if (!bKeepMode)
        line.m_byCoilPrefix = uint8_t(CoilMode::Normal);
    WriteBytes(&line.m_byCoilLetter, strReplacement);
    return ReplaceOutcome::Replaced;
}

ReplaceAllResult ReplaceAllOperands(ProgramData& program, std::optional<LadderCursor> cursor,
                                    const std::string& strSearch, std::string_view strReplacement,
                                    FindDirection direction, const ReplaceConfirm& confirm,
                                    const ReplaceObstacle& obstacle) {
    // "Down and on from the top" asks for every occurrence, so the run starts at the top and goes down once;
    // no cell is visited twice, so an occurrence skipped on the way is not asked about again.
    if (direction == FindDirection::DownAndOnFromTop) {
        direction = FindDirection::Down;
        cursor.reset();
    }
    const CellMatcher matches = OperandMatcher(program, strSearch);
    ReplaceAllResult result;
    std::optional<LadderCellRef> hit = FindLadderCell(program, cursor, direction, matches);
    if (!hit)
        return result;
    result.bFound = true;
    result.lastCell = hit;
    if (!confirm(*hit))
        return result;
    while (hit) {
        result.lastCell = hit;
        const int nLine = LadderLineOfRow(LadderRowFlags(program.m_rowFlags), hit->nRow);
        const ReplaceOutcome outcome = ReplaceOperandAt(program, nLine, hit->nCell, strReplacement);
        if (outcome == ReplaceOutcome::Replaced)
            ++result.nReplaced;
        else if (!obstacle(outcome, *hit) || outcome != ReplaceOutcome::BlockDriven)
            break;
        hit = FindLadderCell(program, LadderCursor{hit->Column(), hit->nRow}, direction, matches);
    }
    return result;
}
