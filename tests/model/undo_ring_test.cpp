// Tests of the undo ring: four slots give three steps back, a new edit ends what could be redone, and a
// snapshot brings back exactly the ladder, the basic block tables, the text screens and the cursor.
#include "model/undo_ring.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include "model/elem_note.h"
#include "model_test_env.h"

namespace {

class UndoRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadTestStrings());
        m_pProgram = std::make_unique<ProgramData>();
        m_pRing = std::make_unique<UndoRing>();
        ResetUndoRing(*m_pRing);
        m_marks.fill(0);
        m_marks[0] = 1;
    }
    // Edit number n: the first contact of line 0 shows it, the cursor stands on row n.
    void Edit(int n) {
        m_pProgram->m_program.Line(0).m_contacts[0].m_byLetter = uint8_t('A' + n);
        m_marks.fill(0);
        m_marks[n] = 1;
        SaveUndoSnapshot(*m_pRing, *m_pProgram, m_marks);
    }
    char Shown() const { return char(m_pProgram->m_program.Line(0).m_contacts[0].m_byLetter - 'A' + '0'); }
    int Undo() { return UndoSnapshot(*m_pRing, *m_pProgram, m_marks); }
    int Redo() { return RedoSnapshot(*m_pRing, *m_pProgram, m_marks); }

    std::unique_ptr<ProgramData> m_pProgram;
    std::unique_ptr<UndoRing> m_pRing;
    std::array<int32_t, UNDO_CELL_MARKS> m_marks{};
};

TEST_F(UndoRingTest, FourEditsGiveThreeStepsBackAndAnEditAfterTwoUndosEndsRedo) {
    Edit(0);  // the program as it was opened
    EXPECT_FALSE(CanUndo(*m_pRing)) << "nothing to undo right after opening";
    for (int n = 1; n <= 4; ++n)
        Edit(n);
    for (char cExpected : {'3', '2', '1'}) {
        ASSERT_TRUE(CanUndo(*m_pRing));
        Undo();
        EXPECT_EQ(Shown(), cExpected);
    }
    EXPECT_FALSE(CanUndo(*m_pRing)) << "four slots keep three steps";
    EXPECT_EQ(Undo(), -1);
    EXPECT_EQ(Shown(), '1');

    EXPECT_EQ(Redo(), 2) << "the cursor's row comes back with the snapshot";
    EXPECT_EQ(Shown(), '2');
    EXPECT_EQ(m_marks[2], 1);
    EXPECT_EQ(m_marks[1], 0);
    EXPECT_EQ(Undo(), 1);
    EXPECT_EQ(Shown(), '1');

    Edit(5);
    EXPECT_FALSE(CanRedo(*m_pRing)) << "a new edit ends what could be redone";
    Undo();
    EXPECT_EQ(Shown(), '1');
}

TEST_F(UndoRingTest, ASnapshotCoversTheLadderBasicTablesScreensAndCursorOnly) {
    ProgramData& p = *m_pProgram;
    Edit(0);
    // The edit touches everything a program holds.
    p.m_program.Line(7).m_byCoilLetter = 'Q';
    p.m_links[LadderVLinkIndex(7, 1)] = LINK_MARKER;
    p.m_rowFlags[3] = ROW_COMMENT_FLAG;
    p.m_nRows = 301;
    std::strcpy(reinterpret_cast<char*>(p.m_rowComments[3][2]), "START");
    p.m_blockTables.Record(BlockTable::T, 4)[2] = 0x55;
    p.m_blockTables.Record(BlockTable::P, 2)[50] = 0x66;
    p.m_textScreens[5].m_text[1][3] = 'Z';
    p.m_blockTables.Record(BlockTable::DR, 200)[1] = 0x77;
    p.m_blockTables.Record(BlockTable::AS, 3)[4] = 0x11;
    p.m_pElemNote->AddTable(nkInput)->SetNote(0, "pump");
    p.m_titleBlock.m_bytes[0] = 'X';
    p.m_nLcdLanguage = 4;
    Edit(1);

    EXPECT_EQ(Undo(), 0);
    EXPECT_EQ(p.m_program.Line(7).m_byCoilLetter, ' ');
    EXPECT_EQ(p.m_links[LadderVLinkIndex(7, 1)], 0);
    EXPECT_EQ(p.m_rowFlags[3], 0);
    EXPECT_EQ(p.m_nRows, 300);
    EXPECT_EQ(p.m_rowComments[3][2][0], 0);
    EXPECT_NE(p.m_blockTables.Record(BlockTable::T, 4)[2], 0x55);
    EXPECT_NE(p.m_blockTables.Record(BlockTable::P, 2)[50], 0x66);
    EXPECT_EQ(p.m_textScreens[5].m_text[1][3], ' ');
    // What the ring does not hold stays as the edit left it.
    EXPECT_EQ(p.m_blockTables.Record(BlockTable::DR, 200)[1], 0x77);
    EXPECT_EQ(p.m_blockTables.Record(BlockTable::AS, 3)[4], 0x11);
    EXPECT_EQ(p.m_pElemNote->GetComment("I01"), "pump");
    EXPECT_EQ(p.m_titleBlock.m_bytes[0], 'X');
    EXPECT_EQ(p.m_nLcdLanguage, 4);

    EXPECT_EQ(Redo(), 1);
    EXPECT_EQ(p.m_nRows, 301);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(p.m_rowComments[3][2])), "START");
    EXPECT_EQ(p.m_blockTables.Record(BlockTable::T, 4)[2], 0x55);
}

// A step that replaced the whole store moves the tables no snapshot keeps and the password with it, in
// both directions and across the normal steps after it; a normal step that takes its slot later moves
// them no more.
TEST_F(UndoRingTest, AWholeStoreStepMovesTheTablesNoSnapshotKeepsAndThePassword) {
    uint8_t* as1 = m_pProgram->m_blockTables.Record(BlockTable::AS, 1);
    as1[1] = 0x12;
    m_pProgram->m_nProgramPassword = 4321;
    Edit(0);
    const auto pBefore = std::make_unique<BlockParamTables>(m_pProgram->m_blockTables);
    as1[1] = 0;
    m_pProgram->m_nProgramPassword = 0;
    Edit(1);
    MarkWholeStoreStep(*m_pRing, *m_pProgram, *pBefore, 4321);
    Edit(2);

    Undo();
    EXPECT_EQ(as1[1], 0) << "a normal step leaves AS alone";
    Undo();
    EXPECT_EQ(Shown(), '0');
    EXPECT_EQ(as1[1], 0x12);
    EXPECT_EQ(m_pProgram->m_nProgramPassword, 4321);
    Redo();
    EXPECT_EQ(as1[1], 0);
    EXPECT_EQ(m_pProgram->m_nProgramPassword, 0);

    // Slot 1 now holds a normal step: Undo from it leaves AS and the password as they are.
    Undo();
    Edit(3);
    as1[1] = 0x77;
    Undo();
    EXPECT_EQ(Shown(), '0');
    EXPECT_EQ(as1[1], 0x77);
}

}  // namespace
