// The editor used as a person uses it: the real executable on the virtual screen, driven by pointer
// and keyboard events from outside. It draws a small program with the palette, the mouse and the keys,
// undoes and redoes, copies a row, writes a comment row and saves; the file must hold exactly what the
// test writes for that drawing through the store. Then the program is opened and saved once more.
// A start on a damaged program file must leave the window as a start without one does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/image.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "editor/ladder_geometry.h"
#include "model/program_file.h"
#include "platform/archive.h"
#include "platform/ui/res_library.h"
#include "res/command_ids.h"
#include "support/frame_fixture.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

std::string Capture(const std::string& strCommand) {
    std::string strOut;
    if (FILE* pPipe = popen(strCommand.c_str(), "r")) {
        char buffer[256];
        while (size_t n = fread(buffer, 1, sizeof buffer, pPipe))
            strOut.append(buffer, n);
        pclose(pPipe);
    }
    return strOut;
}

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout = 20s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        if (done())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

std::vector<uint8_t> FileBytes(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts a program of this test: its output goes to strLog (or nowhere), so no test runner waits on
// it, and it ends with the test program even when that is cut short. nKeepFd stays open in it.
pid_t SpawnChild(std::vector<std::string> args, std::vector<std::string> env, const std::string& strLog = "",
                 int nKeepFd = -1) {
    std::vector<char*> argv, envp;
    for (std::string& str : args)
        argv.push_back(str.data());
    argv.push_back(nullptr);
    for (std::string& str : env)
        envp.push_back(str.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0)
        return pid < 0 ? 0 : pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int nOut = strLog.empty() ? open("/dev/null", O_WRONLY)
                                    : open(strLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(nOut, STDOUT_FILENO);
    dup2(nOut, STDERR_FILENO);
    if (nKeepFd >= 0)
        fcntl(nKeepFd, F_SETFD, 0);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
}

std::vector<std::string> Environment() {
    std::vector<std::string> env;
    for (char** p = environ; *p; ++p)
        env.emplace_back(*p);
    return env;
}

// A virtual screen of the session's own, so that no window of another test running beside it can
// come between the pointer and the editor. The server picks a free display itself and names it on a
// pipe, so two runs started at once never race for one number. It does not reset when its last client
// leaves: the second editor of a test connects after the first one has gone.
class CPrivateDisplay {
public:
    CPrivateDisplay() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            return;
        m_pid = SpawnChild({"Xvfb", "-displayfd", std::to_string(fds[1]), "-noreset", "-screen", "0",
                            "1600x1200x24", "-nolisten", "tcp"},
                           Environment(), "", fds[1]);
        close(fds[1]);
        std::string strNumber;
        pollfd poller = {fds[0], POLLIN, 0};
        char ch = 0;
        while (m_pid > 0 && poll(&poller, 1, 10000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n')
            strNumber += ch;
        close(fds[0]);
        m_bUp = ch == '\n' && !strNumber.empty();
        m_strName = ":" + strNumber;
    }
    ~CPrivateDisplay() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool IsUp() const { return m_bUp; }
    const std::string& Name() const { return m_strName; }

private:
    pid_t m_pid = 0;
    std::string m_strName;
    bool m_bUp = false;
};

// The real editor, started on one program file with a scratch home, and ended by its id.
class CEditorProcess {
public:
    CEditorProcess(const std::string& strProgram, const CScratchDir& home, const std::string& strDisplay)
        : m_strDisplay(strDisplay) {
        std::vector<std::string> env = {"HOME=" + home.File("home"), "XDG_CONFIG_HOME=" + home.File("config"),
                                        "XDG_DATA_HOME=" + home.File("data"),
                                        "TMPDIR=" + home.Path().string(), "DISPLAY=" + strDisplay};
        for (const std::string& str : Environment())
            if (str.rfind("HOME=", 0) && str.rfind("XDG_", 0) && str.rfind("TMPDIR=", 0) &&
                str.rfind("DISPLAY=", 0))
                env.push_back(str);
        static int s_nStarted = 0;
        m_strLog = home.File("editor-" + std::to_string(++s_nStarted) + ".log");
        m_pid = SpawnChild({TestExecutable(), strProgram}, env, m_strLog);
    }
    ~CEditorProcess() { Stop(); }
    void Stop() {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGTERM);
        int nStatus = 0;
        waitpid(m_pid, &nStatus, 0);
        m_pid = 0;
    }
    // Whether the editor still runs; one that ended is reaped.
    bool Runs() {
        if (m_pid <= 0)
            return false;
        int nStatus = 0;
        if (waitpid(m_pid, &nStatus, WNOHANG) != m_pid)
            return true;
        m_pid = 0;
        return false;
    }
    // What the editor wrote on its error output, for a failure's message.
    std::string Output() const {
        std::ifstream in(m_strLog);
        return "the editor's output:\n" + std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The editor's main window and its place on the screen, once it shows; false at once when the
    // editor has ended.
    bool FindWindow(wxPoint& ptOrigin, wxSize& size) {
        std::string strId;
        if (!Eventually([&] {
                if (!Runs())
                    return true;
                strId = Capture("DISPLAY=" + m_strDisplay + " xdotool search --onlyvisible --pid " +
                                std::to_string(m_pid) + " --name 'Ladder Editor' 2>/dev/null | head -n 1");
                return !strId.empty();
            }) ||
            strId.empty())
            return false;
        m_strWindow = strId.substr(0, strId.find('\n'));
        int x = 0, y = 0, cx = 0, cy = 0;
        const std::string strGeometry =
            Capture("DISPLAY=" + m_strDisplay + " xdotool getwindowgeometry --shell " + m_strWindow);
        std::sscanf(strGeometry.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &x, &y, &cx, &cy);
        ptOrigin = {x, y};
        size = {cx, cy};
        return cx > 0;
    }

private:
    std::string m_strDisplay;
    std::string m_strLog;
    pid_t m_pid = 0;
    std::string m_strWindow;
};

// Where the editor's grid cells stand, measured on a main frame of the same kind and size in this
// process, relative to the frame's top-left corner; the tool bar buttons are found on the screen.
class EditorSessionTest : public CFrameTest {
protected:
    void SetUp() override {
        if (std::system("{ command -v Xvfb && command -v xdotool && command -v import; } >/dev/null 2>&1") !=
            0)
            GTEST_SKIP() << "Xvfb, xdotool and ImageMagick's import are needed to drive the editor";
        m_pDisplay = std::make_unique<CPrivateDisplay>();
        ASSERT_TRUE(m_pDisplay->IsUp()) << "no virtual screen for the editor";
        CFrameTest::SetUp();
        OpenProgram();
        // The frame is measured once the toolkit has settled it: two reads a yield apart agree.
        const auto layout = [this] {
            return std::vector<int>{m_pFrame->GetScreenPosition().x,
                                    m_pFrame->GetScreenPosition().y,
                                    m_pFrame->GetSize().x,
                                    m_pFrame->GetSize().y,
                                    m_pCanvas->GetScreenPosition().x,
                                    m_pCanvas->GetScreenPosition().y,
                                    m_pCanvas->GetClientSize().x};
        };
        std::vector<int> last;
        ASSERT_TRUE(Eventually(
            [&] {
                wxYield();
                const std::vector<int> now = layout();
                return std::exchange(last, now) == now && m_pFrame->IsShownOnScreen();
            },
            10s))
            << "the measured frame never settled";
        m_ptFrame = m_pFrame->GetScreenPosition();
        m_sizeFrame = m_pFrame->GetSize();
        m_ptCanvas = m_pCanvas->ClientToScreen(wxPoint(0, 0)) - m_ptFrame;
        m_x0 = LadderOriginX(0, m_pCanvas->GetClientSize().x) + LADDER_HIT_LEFT;
        // The editor's own window takes the screen from here on.
        m_pFrame->Hide();
        wxYield();
    }

    // The centre of a tool bar button as the editor's window shows it, found on the screen by the
    // button's picture; its place depends on the theme, so it is looked for rather than computed. A
    // window that has just come up, or a button just enabled, may take a moment to be drawn.
    wxPoint ToolAt(int nCommand) {
        const res::CommandRes* pCommand = res::FindCommandRes(nCommand);
        const wxImage picture =
            CResLibrary::Get().GetBitmap(pCommand ? pCommand->nPicture : 0).ConvertToImage();
        std::optional<wxPoint> pt;
        Eventually([&] { return (pt = FindOnScreen(picture)).has_value(); }, 10s);
        EXPECT_TRUE(pt.has_value()) << "no button for command " << nCommand << " on the screen";
        return pt.value_or(wxPoint());
    }
    // The best match of a picture in the editor's window: another button may come close to it, but
    // not as close.
    std::optional<wxPoint> FindOnScreen(const wxImage& picture) {
        // The screen as the X server holds it; this process's own screen context may show it stale.
        const std::string strShot = m_dir.File("screen.png");
        wxImage image;
        if (std::system((OnScreen("import -window root " + strShot)).c_str()) != 0 ||
            !image.LoadFile(strShot, wxBITMAP_TYPE_PNG))
            return std::nullopt;
        const wxRect rcEditor = wxRect(m_ptEditor, m_sizeFrame).Intersect(wxRect(image.GetSize()));
        int nBest = -1;
        wxPoint ptBest;
        for (int y = rcEditor.y; y + picture.GetHeight() <= rcEditor.GetBottom() + 1; ++y)
            for (int x = rcEditor.x; x + picture.GetWidth() <= rcEditor.GetRight() + 1; ++x) {
                const int nOff = PixelsOff(image, picture, x, y, nBest);
                if (nOff >= 0 && (nBest < 0 || nOff < nBest)) {
                    nBest = nOff;
                    ptBest = wxPoint(x + picture.GetWidth() / 2, y + picture.GetHeight() / 2) - m_ptEditor;
                }
            }
        return nBest < 0 ? std::nullopt : std::optional<wxPoint>(ptBest);
    }
    // How many of the picture's opaque pixels differ at (x, y) of the image (the toolkit may blend a
    // few edge pixels), or -1 when it is nBest or more already.
    static int PixelsOff(const wxImage& image, const wxImage& picture, int x, int y, int nBest) {
        const auto near = [](int a, int b) { return std::abs(a - b) <= 24; };
        int nOpaque = 0, nOff = 0;
        for (int py = 0; py < picture.GetHeight(); ++py)
            for (int px = 0; px < picture.GetWidth(); ++px) {
                if (picture.HasAlpha() && picture.GetAlpha(px, py) != wxIMAGE_ALPHA_OPAQUE)
                    continue;
                ++nOpaque;
                if (!near(image.GetRed(x + px, y + py), picture.GetRed(px, py)) ||
                    !near(image.GetGreen(x + px, y + py), picture.GetGreen(px, py)) ||
                    !near(image.GetBlue(x + px, y + py), picture.GetBlue(px, py)))
                    ++nOff;
                if ((nBest >= 0 && nOff >= nBest) || nOff > 4)
                    return -1;
            }
        return nOpaque > 8 && nOff * 8 <= nOpaque ? nOff : -1;
    }
    // A point 10 pixels inside a grid cell, from the frame's corner (the page is not scrolled).
    wxPoint CellAt(int nCol, int nRow) const {
        return m_ptCanvas + wxPoint(m_x0 + LADDER_COL_WIDTH * nCol + 10, LadderRowTop(nRow) + 10);
    }

    // Input to the editor's window, whose corner is m_ptEditor on the screen.
    void Click(wxPoint pt, int nButton = 1) {
        const wxPoint ptScreen = m_ptEditor + pt;
        Xdo("mousemove --sync " + std::to_string(ptScreen.x) + " " + std::to_string(ptScreen.y) + " click " +
            std::to_string(nButton));
    }
    void Keys(const std::string& strKeys) { Xdo("key --delay 80 " + strKeys); }
    void Type(const std::string& strText) { Xdo("type --delay 40 '" + strText + "'"); }
    void Xdo(const std::string& strArgs) {
        ASSERT_EQ(std::system(OnScreen("xdotool " + strArgs).c_str()), 0) << strArgs;
        std::this_thread::sleep_for(250ms);
    }
    // A command on the editor's screen, its output dropped.
    std::string OnScreen(const std::string& strCommand) const {
        return "DISPLAY=" + m_pDisplay->Name() + " " + strCommand + " >/dev/null 2>&1";
    }
    // The id of a shown window of that name on the editor's screen, or empty.
    std::string WindowId(const std::string& strName) {
        const std::string strIds =
            Capture("DISPLAY=" + m_pDisplay->Name() + " xdotool search --onlyvisible --name '" + strName +
                    "' 2>/dev/null");
        return strIds.substr(0, strIds.find('\n'));
    }
    // Gives the window of that name the keyboard focus and waits until it holds it, so typing reaches
    // it: with no window manager the screen's focus follows the pointer until a window takes it.
    bool WindowTakesKeys(const std::string& strName) {
        return Eventually(
            [&] {
                const std::string strId = WindowId(strName);
                if (strId.empty() ||
                    std::system(OnScreen("timeout 5 xdotool windowfocus --sync " + strId).c_str()) != 0)
                    return false;
                const std::string strFocus =
                    Capture("DISPLAY=" + m_pDisplay->Name() + " xdotool getwindowfocus 2>/dev/null");
                return strFocus.substr(0, strFocus.find('\n')) == strId;
            },
            10s);
    }
    // Waits until the window of that name looks unlike the picture taken before (what was typed shows).
    bool WindowChangedFrom(const std::string& strName, const wxImage& before) {
        return Eventually(
            [&] {
                const wxImage now = WindowPicture(strName);
                if (!now.IsOk() || !before.IsOk() || now.GetSize() != before.GetSize())
                    return false;
                int nChanged = 0;
                for (int i = 0; i < now.GetWidth() * now.GetHeight() * 3; ++i)
                    nChanged += std::abs(now.GetData()[i] - before.GetData()[i]) > 64;
                return nChanged > 60;  // seven letters, more than a caret's few pixels
            },
            10s);
    }
    wxImage WindowPicture(const std::string& strName) {
        const std::string strShot = m_dir.File("window.png");
        wxImage image;
        const std::string strId = WindowId(strName);
        if (strId.empty() || std::system(OnScreen("import -window " + strId + " " + strShot).c_str()) != 0 ||
            !image.LoadFile(strShot, wxBITMAP_TYPE_PNG))
            return wxImage();
        return image;
    }
    bool WindowShows(const std::string& strName) {
        return Eventually(
            [&] {
                return !Capture("DISPLAY=" + m_pDisplay->Name() + " xdotool search --onlyvisible --name '" +
                                strName + "' 2>/dev/null")
                            .empty();
            },
            10s);
    }

    wxPoint m_ptFrame, m_ptCanvas, m_ptEditor;
    wxSize m_sizeFrame;
    int m_x0 = 0;
    CScratchDir m_dir;
    std::unique_ptr<CPrivateDisplay> m_pDisplay;
};

// The drawing as the store holds it: a new program with the bytes each step leaves.
void WriteExpected(ProgramData& p) {
    auto wire = [&p](int nLine, int k, uint8_t byLink) {
        ProgramLine::Contact& contact = p.m_program.Line(nLine).m_contacts[k];
        std::memcpy(&contact, "---", 3);
        contact.m_byLink = byLink;
    };
    // Line 0: three wires, the first one's link going down to line 1.
    wire(0, 0, LINK_DOWN);
    wire(0, 1, LINK_WIRE);
    wire(0, 2, LINK_WIRE);
    // Line 1: a wire reached by the link from above.
    wire(1, 0, LINK_UP_END);
    p.m_links[LadderVLinkIndex(1, 0)] = LINK_MARKER;
    // Row 3 is a comment row; line 3, now in row 4, holds two wires.
    p.m_rowFlags[3] = ROW_COMMENT_FLAG;
    std::memcpy(p.m_rowComments[3][0], "PUMP ON", 7);
    p.m_nRows = 301;
    wire(3, 0, LINK_WIRE);
    wire(3, 1, LINK_WIRE);
    // Row 1 (line 1) copied and pasted at row 6: it became line 5, its link marker with it.
    std::memcpy(p.m_lines + PROG_LINE_BYTES * 5, p.m_lines + PROG_LINE_BYTES * 1, PROG_LINE_BYTES);
    std::memcpy(p.m_links + PROG_LINE_BYTES * 5, p.m_links + PROG_LINE_BYTES * 1, PROG_LINE_BYTES);
}

void WriteStore(ProgramData& program, const ProgramIdentity& identity, const std::string& strPath) {
    CArchive ar = CArchive::ForStoring();
    WriteProgramFile(ar, program, identity);
    ar.SaveToFile(strPath);
}

TEST_F(EditorSessionTest, AProgramDrawnInTheWindowIsSavedAsTheStoreWritesIt) {
    // The program to start from: a new one, written by the store.
    const std::string strProgram = m_dir.File("drawn.prg");
    const ProgramIdentity identity;
    WriteStore(*std::make_unique<ProgramData>(), identity, strProgram);
    const std::vector<uint8_t> before = FileBytes(strProgram);

    CEditorProcess editor(strProgram, m_dir, m_pDisplay->Name());
    wxSize sizeEditor;
    ASSERT_TRUE(editor.FindWindow(m_ptEditor, sizeEditor))
        << "the editor's window did not show; " << editor.Output();
    ASSERT_EQ(sizeEditor, m_sizeFrame) << "the editor's window is laid out unlike the measured frame";

    // The palette's wire on line 0's three contacts and on line 1's first.
    Click(ToolAt(res::ID_TOOL_LINE));
    for (int nCol : {0, 2, 4})
        Click(CellAt(nCol, 0));
    Click(CellAt(0, 1));
    // The palette's vertical link between lines 0 and 1, then back to pointer mode.
    Click(ToolAt(res::ID_TOOL_V_LINK));
    Click(CellAt(1, 1));
    Keys("Escape");
    // The keys: two wires on line 3, then a comment row above it, undone and done again.
    Click(CellAt(0, 3));
    Keys("a a");
    Keys("w");
    ASSERT_TRUE(WindowShows("Rung Comment"));
    ASSERT_TRUE(WindowTakesKeys("Rung Comment")) << "the Rung Comment dialog never took the keyboard";
    const wxImage empty = WindowPicture("Rung Comment");
    Type("PUMP ON");
    ASSERT_TRUE(WindowChangedFrom("Rung Comment", empty)) << "the typed comment never showed";
    Keys("Return");
    Keys("ctrl+z");
    Click(ToolAt(res::ID_EDIT_REDO));
    // Row 1 marked from the popup menu, copied, and pasted at row 6.
    Click(CellAt(0, 1), 3);
    Keys("Down Return");
    Keys("ctrl+c");
    Click(CellAt(2, 6));
    Keys("ctrl+v");
    auto pExpected = std::make_unique<ProgramData>();
    WriteExpected(*pExpected);
    WriteStore(*pExpected, identity, m_dir.File("expected.prg"));
    const std::vector<uint8_t> expected = FileBytes(m_dir.File("expected.prg"));
    Keys("ctrl+s");
    // The save is over when the file holds the expected bytes, or when it has stopped changing.
    std::vector<uint8_t> saved;
    ASSERT_TRUE(Eventually(
        [&] {
            const std::vector<uint8_t> now = FileBytes(strProgram);
            return now == expected || (now != before && std::exchange(saved, now) == now);
        },
        10s))
        << "nothing was saved";
    editor.Stop();
    saved = FileBytes(strProgram);
    ASSERT_EQ(saved.size(), expected.size());
    const auto mismatch = std::mismatch(saved.begin(), saved.end(), expected.begin());
    EXPECT_TRUE(mismatch.first == saved.end())
        << "the files differ first at byte " << (mismatch.first - saved.begin());

    // Opened again and saved again, the program keeps every byte.
    CEditorProcess again(strProgram, m_dir, m_pDisplay->Name());
    ASSERT_TRUE(again.FindWindow(m_ptEditor, sizeEditor))
        << "the editor's window did not show again; " << again.Output();
    std::filesystem::remove(strProgram);
    Click(CellAt(6, 8));
    Keys("ctrl+s");
    EXPECT_TRUE(Eventually([&] { return FileBytes(strProgram) == expected; }, 10s))
        << "the program saved again differs from the one opened";
    again.Stop();
}

// The colours of the editor's empty program area as the screen shows it, once two pictures in a row
// agree: a band across the middle of the main window, between its tool bars.
std::set<uint32_t> EmptyProgramAreaColours(CEditorProcess& editor, const CPrivateDisplay& display,
                                           const std::string& strShot) {
    wxPoint ptOrigin;
    wxSize size;
    if (!editor.FindWindow(ptOrigin, size))
        return {};
    std::set<uint32_t> last;
    std::set<uint32_t> now;
    Eventually(
        [&] {
            wxImage image;
            if (std::system(
                    ("DISPLAY=" + display.Name() + " import -window root " + strShot + " >/dev/null 2>&1")
                        .c_str()) != 0 ||
                !image.LoadFile(strShot, wxBITMAP_TYPE_PNG))
                return false;
            now.clear();
            for (int y = ptOrigin.y + size.y * 2 / 5; y < ptOrigin.y + size.y * 3 / 5; ++y)
                for (int x = ptOrigin.x; x < ptOrigin.x + size.x; ++x)
                    if (image.GetSize().x > x && image.GetSize().y > y)
                        now.insert(uint32_t(image.GetRed(x, y)) << 16 | uint32_t(image.GetGreen(x, y)) << 8 |
                                   image.GetBlue(x, y));
            return !now.empty() && std::exchange(last, now) == now;
        },
        10s);
    return now;
}

// Nothing of a program file that fails to open stays in the window, also when it was named on the
// command line and so opened before the main window came on the screen: once its message is
// answered, the empty window looks as after a start without a program.
TEST(EditorStartTest, TheEmptyWindowAfterADamagedProgramOnTheCommandLineLooksAsAfterAPlainStart) {
    if (std::system("{ command -v Xvfb && command -v xdotool && command -v import; } >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Xvfb, xdotool and ImageMagick's import are needed to drive the editor";
    CScratchDir dir;
    const CPrivateDisplay display;
    ASSERT_TRUE(display.IsUp()) << "no virtual screen for the editor";
    const std::string strDamaged = dir.File("damaged.prg");
    std::ofstream(strDamaged, std::ios::binary) << "RH5-LADDER V27\x80";

    CEditorProcess plainStart("", dir, display.Name());
    const std::set<uint32_t> plain = EmptyProgramAreaColours(plainStart, display, dir.File("plain.png"));
    ASSERT_FALSE(plain.empty()) << "the editor's window did not show; " << plainStart.Output();
    plainStart.Stop();

    CEditorProcess damagedStart(strDamaged, dir, display.Name());
    // The message that the file cannot be read is answered with the keyboard, as a user does.
    const std::string strOnScreen = "DISPLAY=" + display.Name() + " ";
    std::string strMessage;
    ASSERT_TRUE(Eventually([&] {
        strMessage = Capture(strOnScreen +
                             "xdotool search --onlyvisible --name 'Program file' "
                             "2>/dev/null | head -n 1");
        return !strMessage.empty();
    })) << "no message of the damaged file; "
        << damagedStart.Output();
    strMessage = strMessage.substr(0, strMessage.find('\n'));
    ASSERT_TRUE(Eventually([&] {
        return std::system((strOnScreen + "timeout 5 xdotool windowfocus --sync " + strMessage +
                            " key Return >/dev/null 2>&1")
                               .c_str()) == 0 &&
               Capture(strOnScreen + "xdotool search --onlyvisible --name 'Program file' 2>/dev/null")
                   .empty();
    })) << "the message was not answered";
    const std::set<uint32_t> damaged =
        EmptyProgramAreaColours(damagedStart, display, dir.File("damaged.png"));
    EXPECT_EQ(damaged, plain) << "the empty program area is drawn unlike after a plain start; "
                              << damagedStart.Output();
}

}  // namespace
