// The sign of an analog input's offset at the boundaries of its sign byte: the "AW" frame carries '-'
// for exactly the bytes the gain dialog, the simulation and the monitor take as negative, and the
// upload stores the '-' it reads back as a sign they take as negative again.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/command_table.h"
#include "link/download_frames.h"
#include "link/upload_decoders.h"
#include "model/analog_settings_rules.h"
#include "model/program_data.h"
#include "sim/sim_math.h"

namespace {

struct SignCase {
    uint8_t bySign;  // byte 3 of the analog input record
    bool bNegative;
};

// Any bit of the high nibble is a negative offset; the low nibble alone never is.
const SignCase SIGN_CASES[] = {
    {0x00, false}, {0x01, false}, {0x0F, false}, {0x10, true}, {0x11, true},
    {0x1F, true},  {0x20, true},  {0x80, true},  {0xF0, true}, {0xFF, true},
};

constexpr int AW_SIGN_AT = 11;  // "AW": 7 channel, 8 gain hundreds, 9-10 gain, 11 sign, 12-13 offset

const UploadSection& AnalogInputSection() {
    for (const UploadSection& section : UploadSections())
        if (std::string(section.szCommand) == "AR")
            return section;
    throw std::runtime_error("AR");
}

TEST(AnalogOffsetSign, TheFrameSendsMinusForExactlyTheSignsTheReadersTakeAsNegative) {
    for (const SignCase& c : SIGN_CASES) {
        SCOPED_TRACE(testing::Message() << "sign byte 0x" << std::hex << int(c.bySign));
        auto pProgram = std::make_unique<ProgramData>();
        uint8_t* r = pProgram->m_blockTables.Record(BlockTable::A, 1);
        r[1] = 0x01, r[2] = 0x00, r[3] = c.bySign, r[4] = 0x07;  // gain 100, offset 7

        // The readers of the record: the dialog's text, and the scaled value at 0 V (the offset alone).
        EXPECT_EQ(AnalogInputOffsetText({r, 10})[0], c.bNegative ? '-' : '+');
        EXPECT_EQ(ScaledAnalogValue(r, 0.0f) < 0, c.bNegative);

        std::array<uint8_t, DOWNLOAD_FRAME_BYTES> frame{};
        ASSERT_EQ(BuildDownloadFrame(frame, *pProgram, DownloadFrame::AnalogIn, 1, 3.2), CMD_AW);
        EXPECT_EQ(frame[AW_SIGN_AT], c.bNegative ? '-' : '+');

        // The relay gives the frame's fields back without the channel digit.
        std::vector<uint8_t> reply = {0x02, '#', '0', '1', '1', 'A', 'R'};
        reply.insert(reply.end(), frame.begin() + 8, frame.begin() + 14);
        reply.resize(200, 0);
        auto pImage = std::make_unique<UploadImage>();
        AnalogInputSection().pDecoder(reply, 1, *pImage);
        const uint8_t byRead = pImage->m_program.m_blockTables.Record(BlockTable::A, 1)[3];
        EXPECT_EQ(AnalogOffsetIsNegative(byRead), c.bNegative);
    }
}

}  // namespace
