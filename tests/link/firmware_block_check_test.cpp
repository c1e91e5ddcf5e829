// Tests of the check before a program write that refuses used T, G and R blocks without a mode when
// the relay's firmware cannot run them, and of which block its message names.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "link/program_write.h"
#include "model/program_data.h"

namespace {

struct UsedBlock {
    char cLetter;
    int nNumber;
    uint8_t byModeByte;  // byte 1 of the record: the mode in its high nibble
};

TEST(FirmwareBlockCheckTest, NamesTheLowestUsedBlockWithoutAModeUnlessTheRelayIsNewer) {
    struct Case {
        const char* pszWhat;
        std::vector<UsedBlock> used;
        bool bOnline;
        double fFirmware;
        char cLetter;  // 0: the write may go on
        int nNumber;
    };
    const Case cases[] = {
        {"firmware 2.0 refuses T03 in mode 0", {{'T', 3, 0x00}}, true, 2.0, 'T', 3},
        {"firmware 2.1 takes it", {{'T', 3, 0x00}}, true, 2.1, 0, 0},
        {"with no relay the block is refused whatever the last firmware",
         {{'T', 3, 0x00}},
         false,
         3.1,
         'T',
         3},
        {"G01 is found before T02", {{'T', 2, 0x00}, {'G', 1, 0x00}}, false, 0, 'G', 1},
        {"T02 before G02", {{'G', 2, 0x00}, {'T', 2, 0x00}}, false, 0, 'T', 2},
        {"G before R for one number", {{'R', 7, 0x00}, {'G', 7, 0x00}}, false, 0, 'G', 7},
        {"only the high nibble is the mode", {{'R', 5, 0x0F}}, false, 0, 'R', 5},
        {"a used block with a mode passes", {{'T', 3, 0x12}}, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        auto program = std::make_unique<ProgramData>();
        // Every block of the three kinds without a mode, but only the ones listed in use.
        for (int n = 1; n <= 31; ++n)
            for (BlockTable t : {BlockTable::T, BlockTable::G, BlockTable::R})
                program->m_blockTables.Record(t, n)[1] = 0x00;
        BlockUsage& u = program->m_blockUsed;
        for (const UsedBlock& b : c.used) {
            const BlockTable table = b.cLetter == 'T'   ? BlockTable::T
                                     : b.cLetter == 'G' ? BlockTable::G
                                                        : BlockTable::R;
            uint8_t* pUsed = b.cLetter == 'T' ? u.m_T : b.cLetter == 'G' ? u.m_G : u.m_R;
            pUsed[b.nNumber] = 1;
            program->m_blockTables.Record(table, b.nNumber)[1] = b.byModeByte;
        }
        const std::optional<BlockRef> block = BlockRefusedByFirmware(*program, c.bOnline, c.fFirmware);
        ASSERT_EQ(block.has_value(), c.cLetter != 0);
        if (block) {
            EXPECT_EQ(block->cLetter, c.cLetter);
            EXPECT_EQ(block->nNumber, c.nNumber);
        }
    }
}

}  // namespace
