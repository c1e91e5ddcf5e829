// Platform layer: registration of the program file type with a freedesktop desktop (desktop entry,
// MIME package, cache refresh). It runs at every start-up, so it writes only what has changed.
#include "platform/ui/desktop_registration.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/ui/res_library.h"
#include "res/string_ids.h"

// Registration builds two texts from a DesktopRegistration, a desktop entry and a MIME package,
// and writes each below the user's data folder if it differs from the file there. Only a replaced
// file makes RegisterDocumentType run the matching cache tool, either waiting for it or leaving it
// to a detached thread that RunningTools counts. WaitForDesktopCacheRefresh waits for that count
// to reach zero. EditionDesktopRegistration fills the input from the resource strings, so the
// resource library must be loaded before it is called; UserDataHome supplies the folder.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Changes A to Z alone, whatever the locale, so the bytes of UTF-8 characters pass through intact.
char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

std::string AsciiLower(std::string str) {
    for (char& c : str)
        c = AsciiLower(c);
    return str;
}

// The string escapes of a desktop-entry value; a value is one line.
std::string EscapeDesktopString(std::string_view str) {
    std::string strOut;
    for (const char c : str) {
        switch (c) {
            case '\\':
                strOut += "\\\\";
                break;
            case '\n':
                strOut += "\\n";
                break;
            case '\t':
                strOut += "\\t";
                break;
            case '\r':
                strOut += "\\r";
                break;
            default:
                strOut += c;
        }
    }
    return strOut;
}

std::string EscapeXml(std::string_view str) {
    std::string strOut;
    for (const char c : str) {
        switch (c) {
            case '&':
                strOut += "&amp;";
                break;
            case '<':
                strOut += "&lt;";
                break;
            case '>':
                strOut += "&gt;";
                break;
            case '"':
                strOut += "&quot;";
                break;
            default:
                // XML 1.0 has no way to carry other control characters.
                strOut += (unsigned char)c < 0x20 && c != '\n' && c != '\t' ? ' ' : c;
        }
    }
    return strOut;
}

// The extension goes into a glob pattern, so characters such as '*', '.' or '/' must not get in.
// An empty one is refused too, as it would give the pattern "*.".
bool IsAlnumExtension(const std::string& strExt) {
    if (strExt.empty())
        return false;
    for (const char c : strExt) {
        const char l = AsciiLower(c);
        if (!((l >= 'a' && l <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Keeps letters, digits and hyphens of the lower-cased brand, so the result can serve as a file
// name and inside a MIME type without escaping. "AB-1 x" gives "ab-1x-ladder"; a brand with
// nothing usable gives "ladder".
std::string BrandStem(const std::string& strBrand) {
    std::string strStem;
    for (const char c : AsciiLower(strBrand))
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
            strStem += c;
    return strStem.empty() ? "ladder" : strStem + "-ladder";
}

bool ReadWholeFile(const fs::path& path, std::string& strText) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    strText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteAll(int fd, const std::string& strText) {
    // write may take part of the text or be interrupted by a signal, so the loop goes on from the
    // bytes already written.
    size_t nDone = 0;
    while (nDone < strText.size()) {
        const ssize_t n = ::write(fd, strText.data() + nDone, strText.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        nDone += size_t(n);
    }
    return true;
}

// Replaces the file only when its contents differ, so that a reader never sees half a file and the
// desktop's file monitors are not woken at every start-up. Returns whether the file was replaced.
bool WriteIfDifferent(const fs::path& path, const std::string& strText) {
    std::string strOld;
    // A file that can't be read counts as different and is written anew.
    if (ReadWholeFile(path, strOld) && strOld == strText)
        return false;
    std::error_code ec;
    // An error here is not looked at, because without the folder mkostemp fails just below.
    fs::create_directories(path.parent_path(), ec);
    // Hidden and without the real suffix, so the desktop's scanners skip a half-written file.
    std::string strTemp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkostemp replaces the X's in strTemp with the name it chose, which rename and unlink then
    // use. The file lies in the target's folder, so the rename stays within one file system and
    // swaps the file in one step.
    const int fd = ::mkostemp(strTemp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // mkostemp creates the file for its owner alone, hence the wider mode. The data is synced
    // before the rename, so that a crash can't leave the final name on a file without its
    // contents.
    const bool bOk = WriteAll(fd, strText) && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write; the rename is reached only
    // when everything before it succeeded.
    if (::close(fd) != 0 || !bOk || ::rename(strTemp.c_str(), path.c_str()) != 0) {
        ::unlink(strTemp.c_str());
        return false;
    }
    return true;
}

// The tools still running in the background. Never destroyed: a reaping thread may outlive main().
struct RunningTools {
    std::mutex mutex;
    std::condition_variable ended;
    int nRunning = 0;
};

RunningTools& Running() {
    static RunningTools* pRunning = new RunningTools;
    return *pRunning;
}

std::string FindTool(const std::string& strName) {
    const char* pszPath = std::getenv("PATH");
    // An unset or empty PATH falls back to the usual system folders.
    std::string_view path = pszPath && *pszPath ? pszPath : "/usr/local/bin:/usr/bin:/bin";
    while (!path.empty()) {
        const size_t nColon = path.find(':');
        const std::string_view dir = path.substr(0, nColon);
        path = nColon == std::string_view::npos ? std::string_view() : path.substr(nColon + 1);
        // With "/usr/bin::bin:/bin" the folders tried are /usr/bin and /bin; the empty part and
        // "bin" are skipped.
        if (dir.empty() || dir.front() != '/')
            continue;  // a relative search folder would depend on the current folder
        const std::string strCandidate = std::string(dir) + "/" + strName;
        if (::access(strCandidate.c_str(), X_OK) == 0)
            return strCandidate;
    }
    return {};
}

// Starts a tool with an argument vector (no shell sees the folder's name) and its standard streams on
// /dev/null. Its end is collected so that it leaves no zombie behind.
void RunTool(const std::string& strName, const std::string& strArg, CacheRefresh refresh) {
    const std::string strTool = FindTool(strName);
    // A desktop without the tool is no error: the files are in place and just the refresh is left
    // out.
    if (strTool.empty())
        return;
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Comes after descriptor 1 has been opened, so that standard error follows it to /dev/null.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The argument vector takes pointers to writable characters, so the strings are copied.
    std::string strArg0 = strTool, strArg1 = strArg;
    char* argv[] = {strArg0.data(), strArg1.data(), nullptr};
    pid_t pid = 0;
    const int nError = posix_spawn(&pid, strTool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nError != 0)
        return;
    auto reap = [pid] {
        int nStatus = 0;
        // waitpid is repeated when a signal interrupts it; any other error ends the wait.
        while (::waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
        }
    };
    if (refresh == CacheRefresh::Wait) {
        reap();
        return;
    }
    RunningTools& running = Running();
    {
        std::lock_guard lock(running.mutex);
        // Counted before the thread starts, so a WaitForDesktopCacheRefresh right after this call
        // already sees the tool.
        ++running.nRunning;
    }
    // The thread may outlive this call, so it holds its own copy of the process id and refers only
    // to the RunningTools object, which is never destroyed.
    std::thread([reap, &running] {
        reap();
        std::lock_guard lock(running.mutex);
        --running.nRunning;
        running.ended.notify_all();
    }).detach();
}

std::string ToUtf8(const wxString& str) {
    const wxScopedCharBuffer buf = str.utf8_str();
    return std::string(buf.data(), buf.length());
}

}  // namespace

// Two layers of escaping apply in this order: first the quoting of an Exec argument, then the
// string escapes of any entry value. For /opt/a$b the first gives "/opt/a\$b" in quotes and the
// second doubles the backslash. A backslash in the path therefore ends up as four. A percent sign
// is doubled with or without quotes, since a single one starts a field code.
std::string DesktopExecArgument(const std::string& strArg) {
    static constexpr std::string_view RESERVED = " \t\n\r\"'\\><~|&;$*?#()`";
    const bool bQuote = strArg.empty() || strArg.find_first_of(RESERVED) != std::string::npos;
    std::string strOut;
    if (bQuote)
        strOut += '"';
    for (const char c : strArg) {
        if (c == '%')
            strOut += "%%";
        else if (bQuote && (c == '"' || c == '`' || c == '$' || c == '\\'))
            strOut += {'\\', c};
        else
            strOut += c;
    }
    if (bQuote)
        strOut += '"';
    return EscapeDesktopString(strOut);
}

// Drops the filter's last character and takes the three before it, in lower case: "*.ABC|" gives
// "abc". A filter with fewer than four characters gives an empty string, which
// RegisterDocumentType refuses.
std::string ExtensionFromFilter(const std::string& strFilter) {
    // Counted in characters, not bytes: step back over UTF-8 continuation bytes.
    auto stepBack = [&](size_t nPos) {
        while (nPos > 0 && (static_cast<unsigned char>(strFilter[--nPos]) & 0xC0) == 0x80) {
        }
        return nPos;
    };
    const size_t nEnd = stepBack(strFilter.size());
    size_t nStart = nEnd;
    for (int i = 0; i < 3; ++i) {
        if (nStart == 0)
            return {};
        nStart = stepBack(nStart);
    }
    return AsciiLower(strFilter.substr(nStart, nEnd - nStart));
}

DesktopFiles BuildDesktopFiles(const DesktopRegistration& info) {
    DesktopFiles files;
    files.strBaseName = BrandStem(info.strBrandCode);
    // The desktop entry and the MIME package must name the same type, or the desktop can't link
    // the files to the program.
    files.strMimeType = "application/x-" + files.strBaseName;
    const std::string strName = info.strTitle.empty() ? files.strBaseName : info.strTitle;

    std::string& strEntry = files.strDesktopEntry;
    strEntry = "[Desktop Entry]\nType=Application\nName=" + EscapeDesktopString(strName) + "\n";
    if (!info.strComment.empty())
        strEntry += "Comment=" + EscapeDesktopString(info.strComment) + "\n";
    // The %f is added after the escaping, so it stays a field code that the desktop replaces with
    // the opened file.
    strEntry += "Exec=" + DesktopExecArgument(info.strExecutable) + " %f\n";
    strEntry += "Terminal=false\nCategories=Development;Engineering;\n";
    strEntry += "MimeType=" + files.strMimeType + ";\n";

    // Names fall back in steps: the type name to the title, and the title to the base name.
    const std::string strTypeName = info.strTypeName.empty() ? strName : info.strTypeName;
    files.strMimeXml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        files.strMimeType + "\">\n    <comment>" + EscapeXml(strTypeName) +
        "</comment>\n    <glob pattern=\"*." + EscapeXml(AsciiLower(info.strExtension)) +
        "\"/>\n  </mime-type>\n</mime-info>\n";
    return files;
}

// Returns true when at least one file was replaced. False covers unchanged files, unusable input
// and failed writes alike, so it doesn't tell a caller that registration failed.
bool RegisterDocumentType(const DesktopRegistration& info, const std::string& strDataHome,
                          CacheRefresh refresh) {
    if (strDataHome.empty() || info.strExecutable.empty() || !IsAlnumExtension(info.strExtension))
        return false;
    const DesktopFiles files = BuildDesktopFiles(info);
    // Absolute, so that no folder name can reach a tool looking like one of its options.
    std::error_code ec;
    const fs::path home = fs::absolute(strDataHome, ec);
    if (ec)
        return false;
    const bool bEntry =
        WriteIfDifferent(home / "applications" / (files.strBaseName + ".desktop"), files.strDesktopEntry);
    const bool bMime =
        WriteIfDifferent(home / "mime" / "packages" / (files.strBaseName + ".xml"), files.strMimeXml);
    // Each tool scans the folder of its own file, so it runs only when that file was replaced; at
    // an ordinary start-up neither does.
    if (refresh != CacheRefresh::None) {
        if (bMime)
            RunTool("update-mime-database", (home / "mime").string(), refresh);
        if (bEntry)
            RunTool("update-desktop-database", (home / "applications").string(), refresh);
    }
    return bEntry || bMime;
}

// Returns true at once when no background tool is running, and false when the time runs out first.
// Tools run with CacheRefresh::Wait are not counted, as they have ended before RunTool returns.
bool WaitForDesktopCacheRefresh(int nTimeoutMs) {
    RunningTools& running = Running();
    std::unique_lock lock(running.mutex);
    return running.ended.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                                  [&running] { return running.nRunning == 0; });
}

std::string UserDataHome() {
    const char* pszData = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and the home folder decides instead.
    if (pszData && pszData[0] == '/')
        return pszData;
    std::string strHome;
    if (const char* pszHome = std::getenv("HOME"); pszHome && *pszHome) {
        strHome = pszHome;
    } else {
        // The strings in pw point into buf, so the folder is copied to strHome while buf still
        // exists.
        std::vector<char> buf(16384);
        passwd pw{};
        passwd* pResult = nullptr;
        if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &pResult) == 0 && pResult &&
            pResult->pw_dir && *pResult->pw_dir)
            strHome = pResult->pw_dir;
    }
    // A home of /home/u gives /home/u/.local/share. Without any home the result is empty, and
    // RegisterDocumentType then writes nothing.
    return strHome.empty() ? std::string() : (fs::path(strHome) / ".local" / "share").string();
}

DesktopRegistration EditionDesktopRegistration(const std::string& strExecutable) {
    DesktopRegistration info;
    info.strExecutable = strExecutable;
    info.strBrandCode = ToUtf8(LoadResString(res::IDS_BRAND_CODE));
    // When the strings aren't loaded the filter is empty and so is the extension, which makes
    // RegisterDocumentType refuse the registration.
    info.strExtension = ExtensionFromFilter(ToUtf8(LoadResString(res::IDS_FILE_FILTER)));
    info.strTitle = ToUtf8(LoadResString(res::IDS_FRAME_TITLE));
    info.strComment = ToUtf8(LoadResString(res::IDS_SHELL_COMMENT));
    info.strTypeName = ToUtf8(LoadResString(res::IDS_PROGRAM_TYPE_NAME));
    return info;
}
