// Simulation tests: operands decoded from their three bytes, resolved into the run records, and the
// reference check that refuses a start with chains too deep.
#include <random>

#include "sim_fixture.h"

namespace {

// One shape serves two decoders, DecodeOperandValue and DecodeValueSource, whose encodings differ:
// {0x40, 0x03, 0x00} names T03 to the first, {0xB3, 0x00, 0x00} names it to the second. A row
// belongs to the table of its decoder.
struct DecodeCase {
    const char* pszWhat;
    uint8_t bytes[3];
    int nExpected;
};

// A01 holds 1.23 V, T03 shows 7, C17 counts 42, AQ02's source is the constant 123.
const DecodeCase OPERAND_REF_CASES[] = {
    {"a four-digit constant", {0x12, 0x34, 0xFF}, 1234},
    {"a five-digit constant", {0x01, 0x23, 0x45}, 12345},
    {"a negative constant", {0x11, 0x23, 0x45}, -12345},
    {"the kind in the low nibble names A02", {0xF3, 0x02, 0xFF}, 123},
    {"a reference to T03", {0x40, 0x03, 0x00}, 7},
    {"a reference to C17", {0x50, 0x17, 0x00}, 42},
    {"a reference to AQ02 decodes its source again", {0x70, 0x02, 0x00}, 123},
    {"kinds 14 and 15 are 0", {0xE0, 0x01, 0x00}, 0},
    {"a reference to a timer beyond the table is 0", {0x40, 0x40, 0x00}, 0},
};

// A first nibble of 0xA or more marks a reference here, and its low nibble can carry the number,
// so 0xB3 is T03. 0xA0 announces the two-letter form: a sub-code in the second byte, the number in
// the third. Read as decimal places, 9F FF would make 9000 + 1500 + 150 + 15 = 10665, hence the
// cap.
const DecodeCase VALUE_SOURCE4_CASES[] = {
    {"a four-digit constant ignores its third byte", {0x12, 0x34, 0x56}, 1234},
    {"digits beyond 9 are capped at 9999", {0x9F, 0xFF, 0x00}, 9999},
    {"A01 in hundredths of a volt", {0xA1, 0x00, 0x00}, 123},
    {"T03", {0xB3, 0x00, 0x00}, 7},
    {"C17 in its upper range", {0xF7, 0x00, 0x00}, 42},
    {"AQ01 in thousandths of its full count", {0xA0, 0x02, 0x01}, 1000},
    {"a two-letter reference with an unknown sub-code is 0", {0xA0, 0x09, 0x01}, 0},
    {"A09 names no input", {0xA9, 0x00, 0x00}, 0},
};

// With six digits the third byte belongs to the constant. The register row relies on the 70000
// that SetUp stores, which is held at 65535.
const DecodeCase VALUE_SOURCE6_CASES[] = {
    {"a six-digit constant", {0x12, 0x34, 0x56}, 123456},
    {"the largest six-digit constant stays", {0x99, 0x99, 0x99}, 999999},
    {"DR03's stored value, unsigned", {0xA0, 0x03, 0x03}, 65535},
};

// Fills the run records directly, without a start or a scan, so that the tests can call the
// decoders on known values.
class OperandTest : public CSimTest {
protected:
    void SetUp() override {
        m_sim.m_fAnalogIn[0] = 1.23f;
        m_sim.m_fAnalogIn[1] = 1.23f;
        // Run records count from zero while block numbers count from one, so slot 2 is T03.
        // Numbers are hexadecimal: C17 is slot 0x16.
        Run().m_timerRun[2].m_nValue = 7;
        Run().m_counterRun[0x16].m_nCount = 42;
        // 4095 is the full count, which the value source reports as 1000 thousandths.
        AqCount(Run(), 0) = 4095;
        // Chosen above both register ranges, so one stored value shows the limit of 65535 and that
        // of 32767.
        Run().m_dataRegRun[2].m_nValue = 70000;
        uint8_t* aq = Rec(BlockTable::AQ, 2);
        aq[1] = 0x00, aq[2] = 0x01, aq[3] = 0x23;
    }
};

TEST_F(OperandTest, OperandRefsDecodeConstantsAndReferences) {
    for (const DecodeCase& c : OPERAND_REF_CASES)
        EXPECT_EQ(Engine().DecodeOperandValue(c.bytes), c.nExpected) << c.pszWhat;
}

TEST_F(OperandTest, ValueSourcesDecodeConstantsAndReferencesAndAreCapped) {
    for (const DecodeCase& c : VALUE_SOURCE4_CASES)
        EXPECT_EQ(Engine().DecodeValueSource(c.bytes, 4), c.nExpected) << c.pszWhat;
    for (const DecodeCase& c : VALUE_SOURCE6_CASES)
        EXPECT_EQ(Engine().DecodeValueSource(c.bytes, 6), c.nExpected) << c.pszWhat;
    // Device setting 5 switches data registers to the signed range, which lowers the limit for the
    // same stored 70000 to 32767.
    Program().m_nDeviceSet[5] = 1;
    const uint8_t dr3[] = {0xA0, 0x03, 0x03};
    EXPECT_EQ(Engine().DecodeValueSource(dr3, 6), 32767) << "DR03 in the signed range";
}

TEST_F(OperandTest, AVoltageScalesItsInputByGainAndOffsetAndIsKept) {
    uint8_t* a = Rec(BlockTable::A, 2);
    a[1] = 0x01, a[2] = 0x20, a[3] = 0x10, a[4] = 0x05;  // gain 120, offset -5
    const uint8_t v2[] = {0xD2, 0x00, 0x00};
    // 120 * 1.23 - 5 is 142.6, so 14260 in hundredths. The added 0.1 keeps the cast from dropping
    // to 14259 when the product lands just below the whole number; the tolerance of 1 below covers
    // the input being a float.
    const int nExpected = int((120 * 1.23 - 5) * 100 + 0.1);
    EXPECT_NEAR(Engine().DecodeValueSource(v2, 6), nExpected, 1);
    // Decoding also stores the result in the run data, at slot 1 for number 2.
    EXPECT_EQ(Run().m_vValue[1], Engine().DecodeValueSource(v2, 6));
}

TEST_F(OperandTest, ADataRegisterHoldsItsSourceInTheRegisterRange) {
    uint8_t* dr = Rec(BlockTable::DR, 5);
    dr[1] = 0x04, dr[2] = 0x00, dr[3] = 0x00;  // 40000
    Engine().ResolveBlockOperands(ekDR, 4);
    EXPECT_EQ(Run().m_dataRegRun[4].m_nResolved, 40000);
    // The same record must be resolved again after the setting changes, because the limit is
    // applied while resolving.
    Program().m_nDeviceSet[5] = 1;
    Engine().ResolveBlockOperands(ekDR, 4);
    EXPECT_EQ(Run().m_dataRegRun[4].m_nResolved, 32767);
    // The leading 1 is the sign. With the setting back at 0 the range starts at zero, so -5 is
    // raised to 0.
    dr[1] = 0x10, dr[2] = 0x00, dr[3] = 0x05;  // -5
    Program().m_nDeviceSet[5] = 0;
    Engine().ResolveBlockOperands(ekDR, 4);
    EXPECT_EQ(Run().m_dataRegRun[4].m_nResolved, 0);
}

TEST_F(OperandTest, TheRunRecordsGetTheirOperandsHeldInRange) {
    uint8_t* ar = Rec(BlockTable::AR, 1);
    // Seven operands of three bytes, from record byte 2 on. The sixth, 00 20 00, is the gain of
    // 2000, and the seventh, 00 00 01, the offset; the fourth and fifth stay zero and are not
    // checked.
    const uint8_t arBytes[] = {0x05, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x01};
    std::copy(std::begin(arBytes), std::end(arBytes), ar + 2);
    Engine().ResolveBlockOperands(ekAR, 0);
    const RampRun& ramp = Run().m_rampRun[0];
    EXPECT_EQ(ramp.m_nLevel1, 20000);      // 50000 held
    EXPECT_EQ(ramp.m_nLevel2, -10000);     // -10000
    EXPECT_EQ(ramp.m_nRate, 1);            // 0 raised to 1
    EXPECT_FLOAT_EQ(ramp.m_fGain, 10.0f);  // 2000 held at 1000, then hundredths
    EXPECT_EQ(ramp.m_nOffset, 1);

    uint8_t* mu = Rec(BlockTable::MU, 1);
    // Bytes 2 to 4 are the source, 100. The count is split: byte 8 gives the hundreds and byte 9
    // two BCD digits, 2 * 100 + 15 = 215.
    mu[2] = 0x00, mu[3] = 0x01, mu[4] = 0x00, mu[8] = 2, mu[9] = 0x15;
    Engine().ResolveBlockOperands(ekMU, 0);
    EXPECT_EQ(Run().m_moveRun[0].m_nSource, 100);
    EXPECT_EQ(Run().m_moveRun[0].m_nCount, 215);

    // Slots count from zero, so 31 asks for a thirty-second timer and the next call for a
    // sixteenth MU block.
    Engine().ResolveBlockOperands(ekTimer, 31);  // no such timer: nothing written anywhere
    Engine().ResolveBlockOperands(ekMU, 15);
}

// The scan compiles a block's operands once; a record that changes between scans, a run value and an
// analog input read at a scan, and a record changed outside a scan are all seen at once.
TEST_F(OperandTest, ARegisterFollowsItsRecordAndItsSourceFromScanToScan) {
    Line(0, "I01 --- --- : DR05");
    Start();
    State("I01") = 1;
    uint8_t* dr = Rec(BlockTable::DR, 5);
    const DataRegRun& reg = Run().m_dataRegRun[4];
    struct Step {
        const char* pszWhat;
        uint8_t bytes[3];
        float fA01;
        int nT03;
        int nExpected;
    };
    // The order matters, as the steps run on in one simulation. Steps two, four and six change one
    // thing against the step before: the record, the run value, the input. An operand kept from
    // the previous scan would show there as the old number.
    const Step steps[] = {
        {"the constant 40", {0x00, 0x00, 0x40}, 0.0f, 0, 40},
        {"the record now holds 41", {0x00, 0x00, 0x41}, 0.0f, 0, 41},
        {"T03 as it stands", {0x40, 0x03, 0x00}, 0.0f, 7, 7},
        {"T03 moved on", {0x40, 0x03, 0x00}, 0.0f, 9, 9},
        {"A01 in hundredths", {0x30, 0x01, 0x00}, 2.5f, 0, 250},
        {"A01 moved by the panel", {0x30, 0x01, 0x00}, 4.0f, 0, 400},
    };
    for (const Step& step : steps) {
        std::copy(std::begin(step.bytes), std::end(step.bytes), dr + 1);
        m_sim.m_fAnalogIn[0] = step.fA01;
        Run().m_timerRun[2].m_nValue = step.nT03;
        m_sim.Scan();
        EXPECT_EQ(reg.m_nValue, step.nExpected) << step.pszWhat;
        EXPECT_EQ(reg.m_nResolved, step.nExpected) << step.pszWhat;
    }
    // No scan follows this change, so the explicit resolve has to notice the new bytes by itself.
    dr[1] = 0x00, dr[2] = 0x01, dr[3] = 0x23;
    Engine().ResolveBlockOperands(ekDR, 4);
    EXPECT_EQ(reg.m_nResolved, 123) << "a change outside a scan";
}

// A frequency counter's window names its source with a byte kept beyond the counter records: a
// change to that byte alone is followed as a change to the record is.
TEST_F(OperandTest, AFrequencyWindowFollowsTheByteBeyondItsRecord) {
    uint8_t* c = Rec(BlockTable::C, 1);
    c[1] = 0x81;                                   // mode 8, fast input I01
    // The two-letter form needs three bytes; the record holds the marker and the sub-code, and the
    // number sits in CounterExtra.
    c[8] = VS_TWO_LETTER, c[9] = VS_SUB_AS;        // the window is an adder's result
    *Program().m_blockTables.CounterExtra(1) = 1;  // AS01
    Run().m_addSubRun[0].m_nResult = 30;
    Run().m_addSubRun[1].m_nResult = 70;
    Engine().ResolveBlockOperands(ekCounter, 0);
    EXPECT_EQ(Run().m_counterRun[0].m_nPreset, 30);
    *Program().m_blockTables.CounterExtra(1) = 2;  // AS02
    // Both record bytes are unchanged since the first resolve. If only the record were compared,
    // the preset would stay at 30.
    Engine().ResolveBlockOperands(ekCounter, 0);
    EXPECT_EQ(Run().m_counterRun[0].m_nPreset, 70);
}

TEST_F(OperandTest, ContactReferencesReadStatesAndInvertLowerCase) {
    State("M3F") = 1;
    // Element numbers are passed counting from zero: M3F is 0x3F - 1 = 62.
    EXPECT_EQ(Engine().GetElementValue('M', 62), 1);
    EXPECT_EQ(Engine().GetElementValue('m', 62), 0);
    // I01 is off, so its inverted contact reads 1.
    EXPECT_EQ(Engine().GetElementValue('i', 0), 1);
    // A record writes "no input" as the letters L and o; the second letter takes the place of the
    // number and is lowered by one like a number.
    EXPECT_EQ(Engine().GetElementValue('L', 'o' - 1), 0);  // no input
    EXPECT_EQ(Engine().GetElementValue('M', 63), 0);       // beyond M3F
    EXPECT_EQ(Engine().GetElementValue('H', 0), 0);
}

TEST_F(OperandTest, ElapsedTimeScalesToMinutesOnlyFromSixSeconds) {
    // The first argument is in tenths of a second. Base 2 divides by 10, giving 1.2 s; base 4
    // divides by 600, so 1200 is 2 minutes. 59 tenths lie under six seconds and give exactly 0,
    // not 0.098.
    EXPECT_FLOAT_EQ(CSimEngine::ScaleElapsed(12.0f, 2), 1.2f);
    EXPECT_FLOAT_EQ(CSimEngine::ScaleElapsed(59.0f, 4), 0.0f);
    EXPECT_FLOAT_EQ(CSimEngine::ScaleElapsed(1200.0f, 4), 2.0f);
}

// ---- the reference check at the start -------------------------------------------------------------

// DR n's source as an OperandRef naming DR m.
void DrRefersTo(uint8_t* dr, int m) {
    // Kind 8 in the high nibble names a data register, as 4 names a timer and 5 a counter.
    dr[1] = 0x80, dr[2] = uint8_t(m), dr[3] = 0;
}

TEST_F(CSimTest, ATimerPresetThatLoopsThroughARegisterRefusesTheStartAtTheSeventhHop) {
    Line(0, "I01 --- --- : T01");
    uint8_t* t = Rec(BlockTable::T, 1);
    // The preset is a value source whose third byte lies apart, in byte 6. DR05 then names itself,
    // so the chain has no end.
    t[1] = 0x12, t[2] = 0xA0, t[3] = 0x03, t[6] = 0x05;  // preset DR05
    DrRefersTo(Rec(BlockTable::DR, 5), 5);
    const std::optional<SimRefFault> fault = m_sim.Start();
    ASSERT_TRUE(fault.has_value());
    // The fault names the block of the coil, T01, not the register where the loop is.
    EXPECT_EQ(fault->strName, "T");
    EXPECT_EQ(fault->nNumber, 1);
    // The depth counter is back at zero after a refusal, so a later check does not begin with hops
    // already counted.
    EXPECT_EQ(Engine().m_nRefDepth, 0);
}

TEST_F(CSimTest, ReferenceChainsAreCountedPerCoil) {
    // A chain of six registers passes; one more refuses.
    for (int n = 1; n <= 6; ++n)
        DrRefersTo(Rec(BlockTable::DR, n), n + 1);
    uint8_t* g = Rec(BlockTable::G, 1);
    // Here the kind stands in the low nibble, 8 for a data register, and byte 4 holds its number.
    g[6] = 0xF8, g[4] = 0x02;  // value 1 = DR02: DR02 .. DR07, six hops
    Line(0, "I01 --- --- : G01");
    EXPECT_FALSE(m_sim.Start().has_value());
    g[4] = 0x01;  // DR01 .. DR07: seven
    EXPECT_TRUE(m_sim.Start().has_value());
}

TEST_F(CSimTest, SevenOperandsThatEachNameARegisterRefuseTheStart) {
    // No chain here is longer than one hop. The seven operands add up, 7 * 1, so the limit applies
    // to the block's total and not to a single chain.
    uint8_t* ar = Rec(BlockTable::AR, 1);
    for (int j = 0; j < 7; ++j)
        ar[2 + 3 * j] = 0x80, ar[3 + 3 * j] = 0x10, ar[4 + 3 * j] = 0;
    Line(0, "I01 --- --- : AR01");
    const std::optional<SimRefFault> fault = m_sim.Start();
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->strName, "AR");
    // Six on a PID block pass.
    Line(0, "I01 --- --- : PI01");
    uint8_t* pi = Rec(BlockTable::PI, 1);
    for (int j = 0; j < 6; ++j)
        pi[2 + 3 * j] = 0x80, pi[3 + 3 * j] = 0x10, pi[4 + 3 * j] = 0;
    EXPECT_FALSE(m_sim.Start().has_value());
}

TEST_F(CSimTest, ARegisterWhoseSourceIsItselfIsRefusedAndNeverLoopsTheDecoder) {
    DrRefersTo(Rec(BlockTable::DR, 9), 9);
    Line(0, "I01 --- --- : DR09");
    const std::optional<SimRefFault> fault = m_sim.Start();
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->strName, "DR");
    EXPECT_EQ(fault->nNumber, 9);
    // This calls the decoder directly, past the check at the start, so the decoder must end a
    // self-reference on its own, with 0.
    const uint8_t dr9[] = {0x80, 0x09, 0x00};
    EXPECT_EQ(Engine().DecodeOperandValue(dr9), 0);
}

// ---- any record bytes ------------------------------------------------------------------------------

// Whatever the records and cells hold, no evaluation reads or writes outside its tables (the sanitizer
// run sees the reads) and every state stays an on/off value.
TEST_F(CSimTest, RandomRecordsAndCoilsOfEveryKindRunSafely) {
    // The fixed seed repeats the same sequence, so a failing round can be run again.
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> byte(0, 255);
    const char* const coils[] = {"T", "C",  "G",  "R",  "P",  "L",  "H",  "Q",  "Y", "M",
                                 "N", "AS", "AR", "DR", "MD", "MX", "MU", "PI", "S"};
    for (int nRound = 0; nRound < 20; ++nRound) {
        uint8_t* pTables = Program().m_blockTables.Bytes();
        // Overwrites the parameter tables byte by byte, so modes, digits and references take
        // values no editor would write.
        for (size_t i = 0; i < sizeof(BlockParamTables); ++i)
            pTables[i] = uint8_t(byte(random));
        for (int nLine = 0; nLine < 300; ++nLine) {
            const std::string strCoil = coils[size_t(byte(random)) % std::size(coils)];
            char szNumber[3];
            // Two hex digits from 00 to FF, so zero and numbers beyond the tables occur as well;
            // the third char holds the terminator.
            std::snprintf(szNumber, sizeof szNumber, "%02X", byte(random));
            Line(nLine, std::string(byte(random) % 2 ? "I01" : "m02") + " --- D : " + strCoil + szNumber);
        }
        // The result is left unread. Random references may get the start refused, and the scans
        // and ticks below must hold up then too.
        m_sim.Start();
        for (int nScan = 0; nScan < 10; ++nScan) {
            // Alternates off and on, which gives edge-driven blocks a rising edge on every second
            // scan.
            State("I01") = nScan % 2;
            m_sim.Scan();
            m_sim.TickTimers();
            m_sim.TickClock(SimClock::Counter);
            m_sim.TickClock(SimClock::Pwm);
        }
        for (int32_t n : m_sim.m_elemState.m_q)
            EXPECT_TRUE(n == 0 || n == 1);
        // Ends the run before the next round overwrites the records and the lines.
        m_sim.Stop();
    }
}

}  // namespace
