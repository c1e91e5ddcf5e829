// What the element comment table lists: its kinds by model, the rows the program uses, live states and
// the comments it writes back into the store.
#include "model/comment_table_model.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/program_store.h"

namespace {

// 300 blank program lines with cells written as the file holds them.
class ProgramLines {
public:
    ProgramLines() { std::memset(m_lines, ' ', sizeof m_lines); }
    // Contact k of a line: letter and two hex digits ("c03").
    void Contact(int nLine, int k, const char* pszCell) {
        std::memcpy(m_lines + 16 * nLine + 4 * k, pszCell, 3);
    }
    // The coil: its prefix byte and letter with two hex digits ("T05").
    void Coil(int nLine, char cPrefix, const char* pszCell) {
        m_lines[16 * nLine + 12] = uint8_t(cPrefix);
        std::memcpy(m_lines + 16 * nLine + 13, pszCell, 3);
    }
    // The rows of the kind marked used, as names.
    std::vector<std::string> Used(int nKind, bool bInverted = true) const {
        std::vector<bool> used;
        MarkUsedRows(m_lines, nKind, bInverted, used);
        std::vector<std::string> names;
        for (size_t r = 0; r < used.size(); ++r)
            if (used[r])
                names.push_back(CommentRowName(nKind, int(r)));
        return names;
    }

    uint8_t m_lines[PROG_LINES_BYTES];
};

using Names = std::vector<std::string>;

TEST(CommentTableModelTest, UsedMarksFollowTheProgramsCells) {
    ProgramLines lines;
    lines.Coil(0, 'P', "T05");
    lines.Coil(1, 'P', "T1F");
    lines.Coil(2, 'D', "R05");
    lines.Coil(3, 'A', "S01");
    lines.Contact(4, 0, "c03");
    lines.Contact(4, 1, "I1C");
    lines.Coil(4, ' ', "R07");
    lines.Contact(5, 2, "T99");  // no such timer
    EXPECT_EQ(lines.Used(nkTimer), (Names{"T05", "T06", "T1F"}));
    EXPECT_EQ(lines.Used(nkDR), (Names{"DR05"}));
    EXPECT_EQ(lines.Used(nkRtc), (Names{"R07"}));
    EXPECT_EQ(lines.Used(nkAS), (Names{"AS01"}));
    EXPECT_EQ(lines.Used(nkShift), Names{});
    EXPECT_EQ(lines.Used(nkCounter), (Names{"C03"}));
    EXPECT_EQ(lines.Used(nkCounter, false), Names{});  // the refresh sees normally open contacts only
    EXPECT_EQ(lines.Used(nkInput), (Names{"I0C"}));    // an input's number is its second digit
}

TEST(CommentTableModelTest, AMarkOnceSetStaysSet) {
    ProgramLines lines;
    lines.Coil(0, ' ', "Q02");
    std::vector<bool> used;
    MarkUsedRows(lines.m_lines, nkOutput, true, used);
    lines.Coil(0, ' ', "Q03");
    MarkUsedRows(lines.m_lines, nkOutput, false, used);
    EXPECT_EQ(used, (std::vector<bool>{false, true, true, false, false, false, false, false}));
}

std::string KindNames(bool bHasP, bool bHasL) {
    std::string strNames;
    for (const CommentKindItem& item : CommentTableKinds(true, bHasP, bHasL))
        strNames += std::string(item.pszName) + " ";
    return strNames;
}

TEST(CommentTableModelTest, TheKindListFollowsTheModelsBlocks) {
    EXPECT_EQ(KindNames(false, false), "I X Z Q Y M N T C R G H AS MD PI MX AR DR S AT AQ A V ");
    EXPECT_EQ(KindNames(true, false), "I X Z Q Y M N T C R G H P AS MD PI MX AR DR S AT AQ A V ");
    EXPECT_EQ(KindNames(true, true), "I X Z Q Y M N T C R G H P L AS MD PI MX AR DR S MU AT AQ A V ");
    for (const CommentKindItem& item : CommentTableKinds(true, true, true))
        EXPECT_GT(CommentRowCount(item.nKind), 0) << item.pszName;
}

TEST(CommentTableModelTest, LiveStatesOfTheKindsThatHaveThem) {
    ElemState state;
    state.m_q[2] = 1;
    state.m_h[30] = 1;
    state.m_l[7] = 1;
    EXPECT_EQ(LiveRowState(state, nkOutput, 2), 1);
    EXPECT_EQ(LiveRowState(state, nkOutput, 1), 0);
    EXPECT_EQ(LiveRowState(state, nkTextScreen, 30), 1);
    EXPECT_EQ(LiveRowState(state, nkLink, 7), 1);
    EXPECT_EQ(LiveRowState(state, nkOutput, 8), 0);  // past the family
    EXPECT_TRUE(CommentKindHasLiveState(nkLink));
    EXPECT_FALSE(CommentKindHasLiveState(nkAS));
}

TEST(CommentTableModelTest, StoringTrimsTextsAndRemovesEmptiedOnes) {
    CElemNote store;
    CElemNoteMap* pTable = store.AddTable(nkMarker);
    pTable->SetNote(0, "old");
    pTable->SetNote(2, "a comment longer than twelve");
    pTable->SetNote(99, "beyond the rows");
    std::vector<std::string> texts(63);
    texts[1] = "  pump on  ";
    texts[2] = "a comment longer than twelve";
    EXPECT_TRUE(StoreCommentRows(store, nkMarker, texts));
    EXPECT_EQ(pTable->GetNote(0), "");
    EXPECT_EQ(pTable->GetNote(1), "pump on");
    EXPECT_EQ(pTable->GetNote(2), "a comment longer than twelve");
    EXPECT_EQ(pTable->GetNote(99), "beyond the rows");
    EXPECT_FALSE(StoreCommentRows(store, nkMarker, texts));

    EXPECT_FALSE(store.FindTable(nkDR));
    std::vector<std::string> registers(240);
    registers[239] = "last";
    EXPECT_TRUE(StoreCommentRows(store, nkDR, registers));
    EXPECT_EQ(store.FindTable(nkDR)->GetNote(239), "last");
}

}  // namespace
