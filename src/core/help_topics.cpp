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

// The two-letter block kinds, as prefix and letter of a coil cell.
constexpr std::array<std::string_view, 7> HELP_TWO_LETTER_KINDS = {"MD", "PI", "AR", "DR", "AS", "MU", "MX"};

constexpr int HELP_COIL_COLUMN = 6;

std::string CoilElementText(const uint8_t* pLine) {
    const std::string strPair{char(pLine[12]), char(pLine[13])};
    for (std::string_view kind : HELP_TWO_LETTER_KINDS)
        if (kind == strPair)
            return strPair;
    return std::string(1, char(pLine[13]));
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
            if (view.m_rowFlags[nRow] == 1)
                return {};
            int nCommentRows = 0;
            for (int r = 0; r < nRow; ++r)
                nCommentRows += view.m_rowFlags[r] == 1;
            const int nLine = nRow - nCommentRows;
            if (nLine < 0 || nLine >= PROG_MAX_LINES || nCol % 2 == 1)
                return {};  // link columns
            const uint8_t* pLine = view.m_lines + nLine * PROG_LINE_BYTES;
            const std::string strElement =
                nCol == HELP_COIL_COLUMN ? CoilElementText(pLine) : std::string(1, char(pLine[2 * nCol]));
            return HelpTopicForElement(strElement);
        }
    }
    return {};
}
