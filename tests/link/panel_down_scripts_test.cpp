// The panel runner's scripts that reach their items with the Down key, end to end: the SET page's
// station written to a relay on a pseudo-terminal, CLEAR PROG. on a program with comment rows, and
// the block pages reached from the main list and stepped while a key is held.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "link/panel_run_fixture.h"
#include "model/program_data.h"
#include "support/relay_emulator.h"
#include "support/write_fixture.h"

namespace {

constexpr int FIXTURE_MODEL = 0x24;  // a model with every block kind the fixture uses

class PanelDownScripts : public PanelRunFolderTest {
protected:
    // A program file as the editor saves it, at station nStation; change alters the new program first.
    std::string WriteProgram(const std::string& strName, int nStation,
                             const std::function<void(ProgramData&)>& change = {}) const {
        auto pProgram = std::make_unique<ProgramData>();
        if (change)
            change(*pProgram);
        return SaveProgram(strName, *pProgram, FIXTURE_MODEL, nStation);
    }
    // The runner on the program with the script's lines; strOptions come first (a port).
    ToolRun Panel(const std::string& strProgram, const std::vector<std::string>& script,
                  const std::string& strOptions = "") const {
        return RunScript(RH5_PANEL_RUN, strOptions + " " + strProgram, script);
    }
};

// The script's lines in order; Keys("DOWN", 5) is five "key DOWN" lines.
std::vector<std::string> Keys(const char* pszKey, int nTimes) {
    return std::vector<std::string>(size_t(nTimes), std::string("key ") + pszKey);
}
std::vector<std::string> Script(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What one `show` printed: the LCD's four rows without their frame, and its "cursor ROW COL" line.
struct Shown {
    std::vector<std::string> rows;
    std::string strCursor;
};
std::vector<Shown> ShownScreens(const std::string& strOut) {
    std::vector<Shown> screens(1);
    std::istringstream in(strOut);
    for (std::string strLine; std::getline(in, strLine);) {
        if (strLine.size() > 2 && strLine.front() == '|' && strLine.back() == '|') {
            screens.back().rows.push_back(strLine.substr(1, strLine.size() - 2));
        } else if (strLine.starts_with("cursor ")) {
            screens.back().strCursor = strLine;
            screens.emplace_back();
        }
    }
    screens.pop_back();
    return screens;
}

// The requests after the connect, which ends with its clock read, as letters and parameters.
std::vector<std::string> RequestsAfterConnect(const CRelayEmulator& relay) {
    std::vector<std::string> names;
    bool bConnected = false;
    for (const RelayRequest& r : relay.Requests()) {
        if (bConnected)
            names.push_back(r.strLetters + r.strParams);
        bConnected = bConnected || r.strLetters + r.strParams == "BRR01";
    }
    return names;
}

// Eight Downs from the top of the main list open SET, which reads the relay's settings; Up on the
// station field and OK write the new station, and the relay answers at it from then on.
TEST_F(PanelDownScripts, SetReachedByDownWritesTheSteppedStationToTheRelay) {
    CRelayEmulator relay;
    relay.Update([](RelayState& s) { s.nStation = 7; });
    const std::string strProgram = WriteProgram("station7.prg", 7);
    const ToolRun run =
        Panel(strProgram,
              Script({{"key ESC"}, Keys("DOWN", 8), {"key OK", "key SEL", "key UP", "key OK", "settings"}}),
              "--port " + relay.SlavePath());
    ASSERT_EQ(run.nExit, 0) << run.strOut;
    EXPECT_NE(run.strOut.find("\nstation=08 "), std::string::npos) << run.strOut;
    // The SET page's read (IR, SR, SRM, XR), then the station write's (IR, SR, XR and IW with it).
    const std::vector<std::string> expected = {"IR", "SR", "SRM", "XR", "IR", "SR", "XR", "IW08"};
    EXPECT_EQ(RequestsAfterConnect(relay), expected);
    EXPECT_EQ(relay.State().nStation, 8);
}

// Five Downs reach CLEAR PROG.; Up moves to YES and OK clears the program: the lines blank, every
// record its default, no password, the comment rows as they were; with a relay its program goes too.
TEST_F(PanelDownScripts, ClearProgReachedByDownClearsTheProgramAndKeepsItsCommentRows) {
    const std::string strProgram = WriteProgram("full.prg", 1, [](ProgramData& p) {
        write_fixture::FillEveryBlockKind(p, 40);
        p.m_rowFlags[2] = 1;
        std::strcpy(reinterpret_cast<char*>(p.m_rowComments[2][0]), "pump start");
        std::strcpy(reinterpret_cast<char*>(p.m_rowComments[2][1]), "after the float");
        p.m_nRows = PROG_MAX_LINES + 1;
    });
    const std::unique_ptr<ProgramData> pDefaults = ReadProgram(WriteProgram("new.prg", 1));
    const std::unique_ptr<ProgramData> pFixture = ReadProgram(strProgram);
    ASSERT_NE(std::memcmp(&pFixture->m_blockTables, &pDefaults->m_blockTables, sizeof(BlockParamTables)), 0);

    for (const bool bOnline : {false, true}) {
        SCOPED_TRACE(bOnline ? "with a relay" : "without a relay");
        CRelayEmulator relay;
        relay.Update([](RelayState& s) {
            s.nModelCode = FIXTURE_MODEL;
            s.nFirmwareMinor = 2;
        });
        if (bOnline) {
            const ToolRun write = RunCommand(std::string(RH5_LINK_PROBE) + " --port " + relay.SlavePath() +
                                             " write " + strProgram);
            ASSERT_EQ(write.nExit, 0) << write.strOut;
            ASSERT_FALSE(relay.Memory().empty());
        }
        const std::string strOut = Path(bOnline ? "online.prg" : "offline.prg");
        const ToolRun run = Panel(strProgram,
                                  Script({{"key ESC"},
                                          Keys("DOWN", 5),
                                          {"key OK", "key UP", "key OK", "modified"},
                                          {"save " + strOut}}),
                                  bOnline ? "--port " + relay.SlavePath() : "");
        ASSERT_EQ(run.nExit, 0) << run.strOut;
        EXPECT_NE(run.strOut.find("modified 1\n"), std::string::npos) << run.strOut;

        const std::unique_ptr<ProgramData> pSaved = ReadProgram(strOut);
        const ProgramData& saved = *pSaved;
        // A blank line: every byte a space but the three link bytes 3, 7 and 11, which are zero.
        for (int i = 0; i < PROG_MAX_LINES * PROG_LINE_BYTES; ++i) {
            const int nByte = i % PROG_LINE_BYTES;
            const uint8_t byBlank = nByte == 3 || nByte == 7 || nByte == 11 ? 0 : ' ';
            ASSERT_EQ(saved.m_lines[i], byBlank) << "line " << i / PROG_LINE_BYTES << " byte " << nByte;
            ASSERT_EQ(saved.m_links[i], 0) << "line " << i / PROG_LINE_BYTES << " byte " << nByte;
        }
        EXPECT_EQ(std::memcmp(&saved.m_blockTables, &pDefaults->m_blockTables, sizeof(BlockParamTables)), 0);
        EXPECT_EQ(saved.m_nProgramPassword, 0);
        EXPECT_EQ(saved.m_nRows, PROG_MAX_LINES + 1);
        EXPECT_EQ(std::memcmp(saved.m_rowFlags, pFixture->m_rowFlags, sizeof saved.m_rowFlags), 0);
        EXPECT_STREQ(reinterpret_cast<const char*>(saved.m_rowComments[2][0]), "pump start");
        EXPECT_STREQ(reinterpret_cast<const char*>(saved.m_rowComments[2][1]), "after the float");

        const std::vector<std::string> sent = RequestsAfterConnect(relay);
        EXPECT_EQ(sent, bOnline ? std::vector<std::string>{"CL"} : std::vector<std::string>{});
        EXPECT_TRUE(relay.Memory().empty());
    }
}

// Four Downs and three Ups leave the main list's window at line 1 with the cursor on FUN.BLOCK. In the
// long-press mode Up turns FUN.BLOCK's page from T01 to the next timer, and Down turns PARAMETER's
// from T01 round to the last one, T1F; the cursor is on the number either way.
TEST_F(PanelDownScripts, HeldKeysTurnTheBlockPagesReachedByDown) {
    const ToolRun run =
        Panel(WriteProgram("new.prg", 1),
              Script({{"key ESC"},
                      Keys("DOWN", 4),
                      Keys("UP", 3),
                      {"key OK", "hold", "key UP", "show"},
                      {"hold", "key ESC", "key DOWN", "key OK", "hold", "key DOWN", "show"}}));
    ASSERT_EQ(run.nExit, 0) << run.strOut;
    const std::vector<Shown> screens = ShownScreens(run.strOut);
    ASSERT_EQ(screens.size(), 2u) << run.strOut;
    ASSERT_EQ(screens[0].rows.size(), 4u) << run.strOut;
    EXPECT_TRUE(screens[0].rows[2].ends_with("_02")) << run.strOut;
    EXPECT_EQ(screens[0].strCursor, "cursor 2 13");
    ASSERT_EQ(screens[1].rows.size(), 4u) << run.strOut;
    EXPECT_TRUE(screens[1].rows[0].ends_with("_1F")) << run.strOut;
    EXPECT_EQ(screens[1].strCursor, "cursor 0 13");
}

}  // namespace
