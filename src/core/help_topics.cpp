// Application core: the help topics of the ladder elements and the choice of the marked element.
// Topics are the book's page and anchor, so the help viewer opens at the element's paragraph.
#include "core/help_topics.h"

#include <array>
#include <string_view>

#include "core/rh5ladder_view.h"

namespace {

struct HelpTopic {
    std::string_view element;
    std::string_view topic;
};

constexpr std::array<HelpTopic, 23> HELP_TOPICS = {{
    {"I", "LadderToolsBar.htm#I"},    {"X", "LadderToolsBar.htm#X"},  {"Z", "LadderToolsBar.htm#Z"},
    {"Q", "LadderToolsBar.htm#Q"},    {"Y", "LadderToolsBar.htm#Y"},  {"M", "LadderToolsBar.htm#M"},
    {"N", "LadderToolsBar.htm#N"},    {"D", "LadderToolsBar.htm#D"},  {"T", "FunctionBlock.htm#T"},
    {"C", "FunctionBlock.htm#C"},     {"R", "FunctionBlock.htm#R"},   {"G", "FunctionBlock.htm#G"},
    {"H", "FunctionBlock.htm#HMI"},   {"P", "FunctionBlock.htm#PWM"}, {"L", "FunctionBlock.htm#link"},
    {"S", "FunctionBlock.htm#shift"}, {"AS", "FunctionBlock.htm#AS"}, {"MD", "FunctionBlock.htm#MD"},
    {"PI", "FunctionBlock.htm#PID"},  {"MX", "FunctionBlock.htm#MX"}, {"AR", "FunctionBlock.htm#AR"},
    {"DR", "FunctionBlock.htm#DR"},   {"MU", "FunctionBlock.htm#MU"},
}};

constexpr int HELP_COIL_COLUMN = 6;

// A two-letter block names its topic by both letters, every other coil by its letter.
std::string CoilElementText(const ProgramLine& line) {
    if (line.HasTwoLetterCoil())
        return {char(line.m_byCoilPrefix), char(line.m_byCoilLetter)};
    return std::string(1, char(line.m_byCoilLetter));
}

}  // namespace

std::string HelpTopicForElement(const std::string& strElement) {
    for (const HelpTopic& t : HELP_TOPICS)
        if (t.element == strElement)
            return std::string(t.topic);
    return {};
}

std::string HelpTopicForView(const CRH5LADDERView& view) {
    for (int nCol = 0; nCol < 7; ++nCol) {
        for (int nRow = 0; nRow < PROG_MAX_ROWS; ++nRow) {
            if (view.m_cellMark[nCol * PROG_MAX_ROWS + nRow] != 1)
                continue;
            const int nLine = LadderLineOfRow(LadderRowFlags(view.m_rowFlags), nRow);
            if (nLine < 0 || nLine >= PROG_MAX_LINES || nCol % 2 == 1)
                return {};  // a comment row or a link column
            const ProgramLine& line = view.m_program.Line(nLine);
            const std::string strElement = nCol == HELP_COIL_COLUMN
                                               ? CoilElementText(line)
                                               : std::string(1, char(line.m_contacts[nCol / 2].m_byLetter));
            return HelpTopicForElement(strElement);
        }
    }
    return {};
}
