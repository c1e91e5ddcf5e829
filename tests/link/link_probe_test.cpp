// The command-line link probe against the relay emulator: it runs the named exchanges through the
// real exchange, reports each result and reply, and tells what the exchange would show.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/model_test_env.h"
#include "model/program_data.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "support/relay_emulator.h"
#include "support/write_fixture.h"

namespace {

// Holds what one finished run of a command-line tool left behind. The two streams are kept apart
// because the tests look for results in strOut and for messages in strErr, and some check that a
// failed run leaves a text out of strOut.
struct ProbeRun {
    int nExit;
    std::string strOut;
    std::string strErr;
};

// Starts the tool through the shell and blocks until it ends, so the emulator of the calling test
// has to answer meanwhile. The arguments are joined unquoted: a path with a blank in it would
// reach the tool as two arguments. The panel test passes RH5_PANEL_RUN to run the other tool in
// the same way.
ProbeRun RunProbe(const std::string& strArgs, const char* pszTool = RH5_LINK_PROBE) {
    // The process id in the name keeps test processes that run side by side from sharing the file.
    // Within one process the runs follow each other, and each removes its file at the end.
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() / ("rh5-probe-" + std::to_string(::getpid()) + ".err");
    // popen hands back a single stream, here the standard output, so the error stream is sent to a
    // file and read afterwards.
    const std::string strCommand = std::string(pszTool) + " " + strArgs + " 2>" + errFile.string();
    // The -1 stays if the pipe cannot be opened, so such a run never passes for one of the exit
    // statuses 0, 1 or 2 that the tests expect.
    ProbeRun run{-1, {}, {}};
    if (FILE* pPipe = ::popen(strCommand.c_str(), "r")) {
        // A line longer than the buffer arrives in pieces of up to 511 characters, and appending
        // them restores it.
        char buf[512];
        while (std::fgets(buf, sizeof buf, pPipe))
            run.strOut += buf;
        // pclose waits for the process to end. The error file is read only after this, when
        // nothing more can be written to it.
        const int nStatus = ::pclose(pPipe);
        // The wait status is not the exit status itself. A tool killed by a signal has no exit
        // status and is reported as -1.
        run.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    }
    std::ifstream err(errFile);
    std::stringstream ss;
    ss << err.rdbuf();
    run.strErr = ss.str();
    std::filesystem::remove(errFile);
    return run;
}

TEST(LinkProbe, RunsTheNamedExchangesAndReportsEachWithTheBytesOnTheLine) {
    CRelayEmulator relay;
    // The station has to be the one given with --station, and it comes back in the replies as the
    // 03 after the # sign.
    relay.Update([](RelayState& s) { s.nStation = 3; });
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " --station 3 --repeat 2 IR MR BR R01 SR");
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    // An answered exchange reports result=3, while the silent relay in the next test gives
    // result=0. The start byte 0x02 is printed by its name, so the output stays readable text.
    EXPECT_NE(run.strOut.find("IR result=3 reply=<STX>#031IR0300"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("MR result=3 reply=<STX>#031MR030080"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("BR R01 result=3 reply=<STX>#031BR13083015100519"), std::string::npos)
        << run.strOut;
    EXPECT_NE(run.strOut.find("SR result=3"), std::string::npos) << run.strOut;
    // R01 is the parameter of BR and no exchange of its own, so the five words name four
    // exchanges, and --repeat 2 makes eight requests.
    EXPECT_EQ(relay.RequestCount(), 8u);
    // IR 10+14, MR 10+16, BR R01 13+24, SR 10+16 bytes, twice.
    EXPECT_NE(run.strOut.find("sent=86 received=140"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("time="), std::string::npos);
}

TEST(LinkProbe, ADeadRelayEndsTheRunOfflineWithTheExchangesMessage) {
    CRelayEmulator relay;
    // Six silences cover all the tries of the first MR. Had the probe gone on to the second or
    // third repeat, the emulator would have counted more than six requests.
    relay.QueueFaults(RelayFault::Silence, 6);
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " --budget 60 --repeat 3 MR");
    EXPECT_EQ(run.nExit, 1);
    EXPECT_NE(run.strOut.find("MR result=0"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strErr.find("link: offline"), std::string::npos) << run.strErr;
    EXPECT_NE(run.strErr.find("message: "), std::string::npos) << run.strErr;
    EXPECT_EQ(relay.RequestCount(), 6u) << "the port closed, so the later repeats send nothing";
}

TEST(LinkProbe, AMissingPortIsToldAndNothingIsSent) {
    const ProbeRun run = RunProbe("--port /dev/no-such-port MR");
    EXPECT_EQ(run.nExit, 1);
    EXPECT_NE(run.strErr.find("/dev/no-such-port"), std::string::npos) << run.strErr;
}

// The identity line is put together from the emulator's values: major 3 and minor 2 give 3.2, the
// model code 0x0A is printed as two hex digits, and the station is decimal.
TEST(LinkProbe, ConnectsAtTheGivenStationOrBySearchingAndPrintsWhatItFound) {
    CRelayEmulator relay;
    relay.Update([](RelayState& s) {
        s.nStation = 13;
        s.nFirmwareMajor = 3;
        s.nFirmwareMinor = 2;
        s.nModelCode = 0x0A;
    });
    const ProbeRun direct = RunProbe("--port " + relay.SlavePath() + " --budget 60 connect --station 13");
    EXPECT_EQ(direct.nExit, 0) << direct.strErr;
    EXPECT_NE(direct.strOut.find("firmware 3.2 model 0A station 13"), std::string::npos) << direct.strOut;

    // The search range is given with the higher number first. Station 13 lies between 15 and 12
    // and is neither end, so the search has to get past its first station to find it.
    const ProbeRun searched = RunProbe("--port " + relay.SlavePath() + " --budget 60 connect --search 15 12");
    EXPECT_EQ(searched.nExit, 0) << searched.strErr;
    EXPECT_NE(searched.strOut.find("firmware 3.2 model 0A station 13"), std::string::npos) << searched.strOut;
}

TEST(LinkProbe, AConnectToASilentRelayFailsWithTheEditorsMessage) {
    CRelayEmulator relay;
    relay.QueueFaults(RelayFault::Silence, 6);
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " --budget 60 connect");
    EXPECT_EQ(run.nExit, 1);
    // A failed connect must not print an identity line, since a caller reading the standard output
    // would take it for a relay that was found.
    EXPECT_EQ(run.strOut.find("firmware"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strErr.find("message: The relay does not answer."), std::string::npos) << run.strErr;
}

}  // namespace

namespace {

// A program file of every block kind, written as the editor saves it; change alters it before.
std::string WriteFixtureFile(int nStation, const std::function<void(ProgramData&)>& change = {},
                             const std::string& strSuffix = "") {
    LoadTestStrings();  // the program header is the edition's
    auto pProgram = std::make_unique<ProgramData>();
    // The lines go out in groups of four, so 40 lines make ten groups. The write tests rely on
    // this when they expect sent=10 for the lines, and LW10 but not LW11 in the relay.
    write_fixture::FillEveryBlockKind(*pProgram, 40);
    // The change runs after the fill, so it can overwrite or strip what the fill put in, and
    // before the save, so the file holds the result.
    if (change)
        change(*pProgram);
    // The runs that take this file pass no --station, so each test gives the number its emulator
    // uses.
    ProgramIdentity identity;
    identity.m_nStationNo = nStation;
    identity.m_nModelCode = 0x24;
    CArchive ar = CArchive::ForStoring();
    WriteProgramFile(ar, *pProgram, identity);
    // The name depends only on the process id and the suffix. A test that needs two files at once
    // must give one of them a suffix, or the second would overwrite the first. The caller removes
    // the file.
    const std::string strPath = (std::filesystem::temp_directory_path() /
                                 ("rh5-probe-" + std::to_string(::getpid()) + strSuffix + ".prg"))
                                    .string();
    ar.SaveToFile(strPath);
    return strPath;
}

TEST(LinkProbe, WritesAProgramFileSectionBySection) {
    CRelayEmulator relay;
    relay.Update([](RelayState& s) {
        s.nStation = 4;
        s.nFirmwareMinor = 2;
    });
    const std::string strFile = WriteFixtureFile(4);
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " write " + strFile);
    std::filesystem::remove(strFile);
    EXPECT_EQ(run.nExit, 0) << run.strErr << run.strOut;
    // The progress texts with the last position, the range and the frames each section sent.
    EXPECT_NE(run.strOut.find("Writing the program lines... 75/75 sent=10\n"), std::string::npos)
        << run.strOut;
    // The position runs through all 31 counters although only two frames go out, so the others are
    // passed over without a frame.
    EXPECT_NE(run.strOut.find("Writing the counters... 31/31 sent=2\n"), std::string::npos) << run.strOut;
    // This section counts from 0, so its last position is 59 of 60, where the lines and counters
    // end on the full number. Here every position sends a frame.
    EXPECT_NE(run.strOut.find("Writing the user characters... 59/60 sent=60\n"), std::string::npos)
        << run.strOut;
    EXPECT_NE(run.strOut.find("time="), std::string::npos) << run.strOut;
    EXPECT_TRUE(relay.Stored("GWAR01"));
    EXPECT_TRUE(relay.Stored("LW10"));
    // Ten groups hold all the lines, so a stored LW11 would mean that empty groups are sent too.
    EXPECT_FALSE(relay.Stored("LW11"));
    EXPECT_EQ(relay.Requests().back().strLetters, "IW");
}

// A relay of firmware 2.5 or lower is written and read in the old frame set, with the same lines.
TEST(LinkProbe, WritesAndReadsAnOldRelayInTheOldFrameSet) {
    // Version 2.3 lies below the threshold of 2.5. The ranges shrink with the old frame set: 50
    // instead of 75 for the lines and 40 instead of 60 for the user characters.
    CRelayEmulator relay;
    relay.Update([](RelayState& s) {
        s.nFirmwareMajor = 2;
        s.nFirmwareMinor = 3;
        s.nModelCode = 0x24;
    });
    const std::string strFile = WriteFixtureFile(1);
    const ProbeRun write = RunProbe("--port " + relay.SlavePath() + " write " + strFile);
    EXPECT_EQ(write.nExit, 0) << write.strErr << write.strOut;
    EXPECT_NE(write.strOut.find("Writing the program lines... 50/50 sent=10\n"), std::string::npos)
        << write.strOut;
    EXPECT_NE(write.strOut.find("Writing the user characters... 39/40 sent=40\n"), std::string::npos)
        << write.strOut;
    // LW10 is stored with either frame set. FWT01 being there and GWAS01 being absent are what
    // tell the old set from the new one.
    EXPECT_TRUE(relay.Stored("LW10"));
    EXPECT_TRUE(relay.Stored("FWT01"));
    EXPECT_FALSE(relay.Stored("GWAS01"));
    const std::string strOut = strFile + ".old.prg";
    const ProbeRun read = RunProbe("--port " + relay.SlavePath() + " read " + strOut);
    EXPECT_EQ(read.nExit, 0) << read.strErr << read.strOut;
    EXPECT_NE(read.strOut.find("Reading the program lines... 50/50"), std::string::npos) << read.strOut;
    auto pRead = std::make_unique<ProgramData>();
    ProgramIdentity identity;
    CArchive in = CArchive::FromFile(strOut);
    // Old groups are decoded into lines of 12 bytes with one digit per element, but the file must
    // hold lines of 16 bytes. There three contact cells take bytes 0 to 11 and the coil's prefix
    // byte 12, so its letter and two digits start at 13. Finding T01 there shows that the layout
    // was converted and the leading 0 restored.
    ReadProgramFile(in, *pRead, identity);
    // Line 0 holds the timer T01's coil.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(pRead->m_lines + 13), 3), "T01");
    std::filesystem::remove(strFile);
    std::filesystem::remove(strOut);
}

// The compare reads the relay's program beside the file's and lists what differs as the window does.
TEST(LinkProbe, ComparesTheFileWithTheRelaysProgram) {
    CRelayEmulator relay;
    relay.Update([](RelayState& s) {
        s.nFirmwareMinor = 2;
        s.nModelCode = 0x24;
    });
    // What the frames do not carry is stripped from the file first. Otherwise the relay could not
    // return it, and the compare would list it as a difference.
    const std::string strFile = WriteFixtureFile(1, write_fixture::KeepOnlyWhatTravels);
    ASSERT_EQ(RunProbe("--port " + relay.SlavePath() + " write " + strFile).nExit, 0);
    const ProbeRun same = RunProbe("--port " + relay.SlavePath() + " compare " + strFile);
    EXPECT_EQ(same.nExit, 0) << same.strErr << same.strOut;
    EXPECT_NE(same.strOut.find("Reading the program lines... 75/75 sent="), std::string::npos) << same.strOut;
    EXPECT_NE(same.strOut.find("differences: 0\n"), std::string::npos) << same.strOut;
    EXPECT_NE(same.strOut.find("time="), std::string::npos) << same.strOut;

    // T01's preset changed in the file: its coil on line 0 (row 001) differs in its parameters.
    const std::string strChanged = WriteFixtureFile(
        1,
        [](ProgramData& p) {
            // The strip comes first here too, so that the changed byte of T01's record is the only
            // difference and the count is exactly 1.
            write_fixture::KeepOnlyWhatTravels(p);
            p.m_blockTables.Record(BlockTable::T, 1)[3] = 0x35;
        },
        "-changed");
    const ProbeRun changed = RunProbe("--port " + relay.SlavePath() + " compare " + strChanged);
    // The compare uses three statuses: 0 for equal programs, 1 for a finished compare that found
    // differences, and 2 for one that could not be carried out.
    EXPECT_EQ(changed.nExit, 1) << changed.strErr << changed.strOut;
    EXPECT_NE(changed.strOut.find("\n001 001 Block parameters\ndifferences: 1\n"), std::string::npos)
        << changed.strOut;

    // A relay that stops answering midway: no list, the exchange's text, exit 2.
    relay.SetReply("FRG05", "G05");
    // This is the file that compared equal above, so the status 2 can come only from the failed
    // exchange and not from the changed preset.
    const ProbeRun failed = RunProbe("--port " + relay.SlavePath() + " compare " + strFile);
    EXPECT_EQ(failed.nExit, 2) << failed.strOut;
    EXPECT_EQ(failed.strOut.find("differences:"), std::string::npos) << failed.strOut;
    EXPECT_NE(failed.strErr.find("message: "), std::string::npos) << failed.strErr;
    // A port that does not open is a link failure too, not a difference.
    EXPECT_EQ(RunProbe("--port /dev/no-such-port compare " + strFile).nExit, 2);
    std::filesystem::remove(strFile);
    std::filesystem::remove(strChanged);
}

// What the probe reads back is the program it wrote: the same lines and block tables in a program
// file the editor opens.
TEST(LinkProbe, ReadsTheRelaysProgramIntoAProgramFile) {
    CRelayEmulator relay;
    relay.Update([](RelayState& s) {
        s.nFirmwareMinor = 2;
        s.nModelCode = 0x24;  // the fixture file's
    });
    const std::string strIn = WriteFixtureFile(1);
    // The read below is worth checking only if the relay holds the file's program, so a failed
    // write ends the test here.
    ASSERT_EQ(RunProbe("--port " + relay.SlavePath() + " write " + strIn).nExit, 0);
    const std::string strOut = strIn + ".read.prg";
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " read " + strOut);
    EXPECT_EQ(run.nExit, 0) << run.strErr << run.strOut;
    EXPECT_NE(run.strOut.find("Reading the program lines... "), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("time="), std::string::npos) << run.strOut;

    auto pWritten = std::make_unique<ProgramData>(), pRead = std::make_unique<ProgramData>();
    ProgramIdentity written, read;
    CArchive in = CArchive::FromFile(strIn);
    ReadProgramFile(in, *pWritten, written);
    CArchive out = CArchive::FromFile(strOut);
    ReadProgramFile(out, *pRead, read);
    // The whole line buffer is compared, link bytes and unused lines included, so a vertical link
    // lost on the way would show as well as a wrong contact.
    EXPECT_EQ(std::memcmp(pRead->m_lines, pWritten->m_lines, sizeof pRead->m_lines), 0);
    EXPECT_EQ(read.m_nModelCode, written.m_nModelCode);
    std::filesystem::remove(strIn);
    std::filesystem::remove(strOut);
}

TEST(LinkProbe, AReadThatFailsMidwayWritesNoFile) {
    CRelayEmulator relay;
    // Only the answer to UR10 is replaced, so the read starts normally and breaks off there. The
    // device character is taken from a default RelayState to match the emulator's own. The escape
    // \x02 ends at the percent sign, which is no hex digit.
    relay.SetReply("UR10", std::string("\x02%01") + RelayState{}.cDevice + "1");
    // No other test in this process writes a file of this name, so if it exists after the run, the
    // probe made it.
    const std::string strOut =
        (std::filesystem::temp_directory_path() / ("rh5-probe-" + std::to_string(::getpid()) + ".out.prg"))
            .string();
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " read " + strOut);
    EXPECT_EQ(run.nExit, 1) << run.strOut;
    EXPECT_FALSE(run.strErr.empty());
    EXPECT_FALSE(std::filesystem::exists(strOut));
}

// The panel runner connects first, so the panel shows the relay's clock and its reads go there.
TEST(LinkProbe, ThePanelRunnerConnectsToTheRelayOnItsPort) {
    CRelayEmulator relay;
    relay.Update([](RelayState& s) { s.nStation = 4; });
    const std::string strFile = WriteFixtureFile(4);
    const std::string strScript = strFile + ".txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the panel runner opens it.
    std::ofstream(strScript) << "show\n";
    ProbeRun run = RunProbe("--port " + relay.SlavePath() + " " + strFile + " " + strScript, RH5_PANEL_RUN);
    EXPECT_EQ(run.nExit, 0) << run.strErr;
    // The relay's clock: a Wednesday, 08:30.
    EXPECT_NE(run.strOut.find("|STOP Wed. 08:30 |"), std::string::npos) << run.strOut;
    const std::vector<RelayRequest> requests = relay.Requests();
    ASSERT_FALSE(requests.empty());
    // The letters BR and the parameter R01 are joined without a separator, hence the double R.
    EXPECT_EQ(requests.back().strLetters + requests.back().strParams, "BRR01");

    run = RunProbe("--station 4 " + strFile + " " + strScript, RH5_PANEL_RUN);
    EXPECT_EQ(run.nExit, 2) << "a station needs a port";
    std::filesystem::remove(strFile);
    std::filesystem::remove(strScript);
}

}  // namespace

namespace {

// Monitoring from the command line: on as the editor switches it on (the file is the program, so no
// read of the relay's), the cycles' state lines, and an end that leaves the relay running.
TEST(LinkProbe, MonitorsTheRelayAndEndsWithItRunning) {
    CRelayEmulator relay;
    relay.Update([](RelayState& s) {
        s.nStation = 4;
        s.nFirmwareMinor = 2;
        // X has its first element on and Q its second. The state line fills the rest with zeros,
        // to 12 characters for X and 8 for Q.
        s.elements = {{'X', "1"}, {'Q', "01"}};
    });
    const std::string strFile = WriteFixtureFile(4, {}, "-monitor");
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " monitor " + strFile + " --cycles 2");
    std::filesystem::remove(strFile);
    ASSERT_EQ(run.nExit, 0) << run.strErr << run.strOut;
    size_t nLines = 0;
    // Each cycle's state line has one "I=", so counting them counts the cycles. The search resumes
    // one character further on, or it would find the same place forever.
    for (size_t at = run.strOut.find("I="); at != std::string::npos; at = run.strOut.find("I=", at + 1))
        ++nLines;
    EXPECT_EQ(nLines, 2u) << run.strOut;
    EXPECT_NE(run.strOut.find("X=100000000000"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("Q=01000000"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("time="), std::string::npos) << run.strOut;
    EXPECT_NE(run.strErr.find("(no)"), std::string::npos) << run.strErr;
    // The blank after each name keeps two neighbours from forming a third: MR followed by UR would
    // otherwise contain RU.
    std::string strSent;
    for (const RelayRequest& r : relay.Requests())
        strSent += r.strLetters + " ";
    EXPECT_NE(strSent.find("RU "), std::string::npos) << strSent;
    EXPECT_EQ(strSent.find("ST "), std::string::npos) << strSent;
    EXPECT_TRUE(relay.State().bRunning);
}

TEST(LinkProbe, RunsAndStopsTheRelay) {
    CRelayEmulator relay;
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " run");
    EXPECT_EQ(run.nExit, 0) << run.strErr << run.strOut;
    EXPECT_NE(run.strOut.find("mode RUN\n"), std::string::npos) << run.strOut;
    // This is a new process with its own connection, so the relay has to have kept its mode after
    // the first one ended.
    const ProbeRun stop = RunProbe("--port " + relay.SlavePath() + " stop");
    EXPECT_EQ(stop.nExit, 0) << stop.strErr << stop.strOut;
    EXPECT_NE(stop.strOut.find("mode STOP\n"), std::string::npos) << stop.strOut;
    EXPECT_FALSE(relay.State().bRunning);
}

// A relay that cannot be monitored now: the editor's message, and the status 1.
TEST(LinkProbe, MonitoringARelayThatIsNotReadyFails) {
    CRelayEmulator relay;
    // Replacing the SR reply alone is enough to have the run refused.
    relay.SetReply("SR", "120000");
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " run");
    EXPECT_EQ(run.nExit, 1) << run.strOut;
    EXPECT_NE(run.strErr.find("message: The relay is not ready"), std::string::npos) << run.strErr;
}

// Forcing from the command line: the name is checked before anything is sent, then one force frame
// and one poll cycle that shows the element in its new state.
TEST(LinkProbe, ForcesOneElementAndShowsItInTheNextCycle) {
    CRelayEmulator relay;
    // The relay must be running, because forcing one in STOP is refused, as the last test shows.
    relay.Update([](RelayState& s) { s.bRunning = true; });
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " force M05 1");
    ASSERT_EQ(run.nExit, 0) << run.strErr << run.strOut;
    // M05 is the fifth of the 15 characters, so four zeros come before the 1.
    EXPECT_NE(run.strOut.find("M=000010000000000"), std::string::npos) << run.strOut;
    EXPECT_NE(run.strOut.find("time="), std::string::npos) << run.strOut;
    std::vector<std::string> forces;
    for (const RelayRequest& r : relay.Requests())
        if (r.strLetters == "CW")
            forces.push_back(r.strParams);
    // The parameter is the element's name followed by its new state. Comparing the whole list also
    // catches a force frame that is sent twice.
    EXPECT_EQ(forces, std::vector<std::string>{"M051"});
}

TEST(LinkProbe, ForcingAWrongNameSendsNothing) {
    CRelayEmulator relay;
    // Each entry breaks one rule: a number out of range (M40, I0D), a state other than 0 or 1, a
    // lower-case letter, or a kind that cannot be forced (Q).
    for (const char* szArgs : {"force M40 1", "force M05 2", "force m05 1", "force Q01 1", "force I0D 0"}) {
        const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " " + szArgs);
        EXPECT_EQ(run.nExit, 1) << szArgs;
        EXPECT_NE(run.strErr.find("force ELEMENT 0|1"), std::string::npos) << szArgs << run.strErr;
    }
    // One emulator serves all five runs, so a single request from any of them fails this check.
    EXPECT_TRUE(relay.Requests().empty());
}

TEST(LinkProbe, ForcingARelayInStopSaysThatItReadsNothing) {
    CRelayEmulator relay;
    // X03 is a valid name and passes the check made before sending, so the refusal comes from the
    // relay's mode, and the message names the element.
    const ProbeRun run = RunProbe("--port " + relay.SlavePath() + " force X03 1");
    EXPECT_EQ(run.nExit, 1) << run.strOut;
    EXPECT_NE(run.strErr.find("X03 reads nothing"), std::string::npos) << run.strErr;
}

}  // namespace
