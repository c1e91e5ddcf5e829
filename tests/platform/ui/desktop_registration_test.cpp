// Tests of the desktop registration: the file texts, writing only what changed, the Exec quoting, the
// freedesktop tools' verdict on the files, and the program extension read from a file filter.
#include "platform/ui/desktop_registration.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/sstream.h>
#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/ui/res_library.h"
#include "res/string_ids.h"
#include "support/test_env.h"

// The tests register a sample document type in a scratch folder that stands for the user's data
// home, then compare the files there with the texts from BuildDesktopFiles or hand them to an XML
// parser and the desktop tools. The helpers locate the two files, find a tool on the PATH, run it
// with its output caught in a log, and override environment variables for a scope. Tests that need
// an outside tool skip themselves when it is not installed. POSIX leaves the declaration of
// environ to the program, and RunOnFile passes it on to the tools.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The values are positional: executable, brand code, extension, title, comment, type name. A
// changed field order could still compile, as they are all strings, and would then swap the texts
// without a warning.
DesktopRegistration SampleInfo(const std::string& strExecutable = "/opt/rh5/bin/rh5ladder") {
    return {strExecutable, "VASK", "prg", "Ladder Editor", "Write ladder programs", "Ladder program"};
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the caller.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path EntryPath(const CScratchDir& dir) {
    return dir.Path() / "applications" / "vask-ladder.desktop";
}

fs::path MimePath(const CScratchDir& dir) {
    return dir.Path() / "mime" / "packages" / "vask-ladder.xml";
}

// The leading line break in the search makes sure that Exec= starts a line. For "A\nExec=x %f\nB"
// nStart is 1 and the next break is at 11, so 11 - 1 - 1 = 9 characters are taken from position 2:
// "Exec=x %f". Without such a line the result is empty.
std::string ExecLine(const std::string& strEntry) {
    const size_t nStart = strEntry.find("\nExec=");
    if (nStart == std::string::npos)
        return {};
    return strEntry.substr(nStart + 1, strEntry.find('\n', nStart + 1) - nStart - 1);
}

std::optional<std::string> FindTool(const std::string& strName) {
    const char* pszPath = std::getenv("PATH");
    std::string strPath = pszPath ? pszPath : "/usr/bin:/bin";
    // The bound is <= so that an empty last part is still visited, and the step past the colon
    // ends the loop. With "/a::/b", of length 6, nPos goes 0, 3, 4 and then 7, giving "/a", an
    // empty part and "/b".
    for (size_t nPos = 0; nPos <= strPath.size();) {
        const size_t nColon = std::min(strPath.find(':', nPos), strPath.size());
        const fs::path candidate = fs::path(strPath.substr(nPos, nColon - nPos)) / strName;
        // An empty part of the PATH leaves a candidate with no folder. It is passed over, so a
        // tool is not picked up from the working folder by that route.
        if (!candidate.parent_path().empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        nPos = nColon + 1;
    }
    return std::nullopt;
}

// Runs a tool on one file and returns its exit status and everything it printed.
std::pair<int, std::string> RunOnFile(const std::string& strTool, const fs::path& file, const fs::path& log) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The order counts: descriptor 1 must already lead to the log when 2 is made a copy of it, or
    // the error output would go to the test's own output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // argv needs writable characters, so the two arguments are copied into local strings that live
    // until the function returns.
    std::string strArg0 = strTool, strArg1 = file.string();
    char* argv[] = {strArg0.data(), strArg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn takes the path as given, without a PATH search, and returns the error number
    // itself instead of setting errno.
    const int nError = posix_spawn(&pid, strTool.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (nError != 0)
        return {-1, "cannot start " + strTool};
    int nStatus = 0;
    // A signal handled during the wait interrupts waitpid with EINTR although the tool is still
    // running, so the wait is taken up again.
    while (::waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
    }
    // A tool killed by a signal has no exit status and gives -1. The log is read only now, after
    // the wait, when the tool has finished writing.
    return {WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1, ReadText(log)};
}

// Hidden files are listed too, so a leftover temporary file cannot go unnoticed. The order of the
// names is unspecified; a caller that expects more than one should sort them.
std::vector<std::string> FolderNames(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

// Sets or removes an environment variable for the life of the object.
class CEnvOverride {
public:
    CEnvOverride(const char* pszName, const char* pszValue) : m_strName(pszName) {
        // The old value is copied before the change, because setenv may invalidate the pointer
        // that getenv returned. An empty m_old records that the variable was unset, which differs
        // from being set to an empty string.
        if (const char* psz = std::getenv(pszName))
            m_old = psz;
        // A null value removes the variable, while "" sets it to an empty string. The change holds
        // for the whole process, not just for this thread.
        pszValue ? ::setenv(pszName, pszValue, 1) : ::unsetenv(pszName);
    }
    ~CEnvOverride() {
        m_old ? ::setenv(m_strName.c_str(), m_old->c_str(), 1) : ::unsetenv(m_strName.c_str());
    }
    // A copy would restore the old value a second time, possibly over a later override.
    CEnvOverride(const CEnvOverride&) = delete;
    CEnvOverride& operator=(const CEnvOverride&) = delete;

private:
    std::string m_strName;
    std::optional<std::string> m_old;
};

// Checks what the cache tools derive from the registered files, so it must run after a refresh has
// finished.
void ExpectCachesKnowTheType(const CScratchDir& home) {
    EXPECT_TRUE(fs::exists(home.Path() / "mime" / "application" / "x-vask-ladder.xml"));
    EXPECT_NE(ReadText(home.Path() / "mime" / "globs2").find("application/x-vask-ladder:*.prg"),
              std::string::npos);
    // This tool is optional: the calling test only insists on update-mime-database, so the desktop
    // cache is checked just where the tool that builds it is found.
    if (FindTool("update-desktop-database")) {
        EXPECT_NE(ReadText(home.Path() / "applications" / "mimeinfo.cache")
                      .find("application/x-vask-ladder=vask-ladder.desktop;"),
                  std::string::npos);
    }
}

}  // namespace

TEST(DesktopRegistration, WritesWhatIsMissingOrDifferentAndNothingElse) {
    CScratchDir home;
    const DesktopFiles files = BuildDesktopFiles(SampleInfo());
    // The result tells whether anything was written: true here for the missing files, false
    // further down when both are already up to date.
    ASSERT_TRUE(RegisterDocumentType(SampleInfo(), home.Path().string(), CacheRefresh::None));
    EXPECT_EQ(ReadText(EntryPath(home)), files.strDesktopEntry);
    EXPECT_EQ(ReadText(MimePath(home)), files.strMimeXml);
    // The temporary files are gone: only the two files are left in their folders.
    EXPECT_EQ(FolderNames(EntryPath(home).parent_path()), std::vector<std::string>{"vask-ladder.desktop"});
    EXPECT_EQ(FolderNames(MimePath(home).parent_path()), std::vector<std::string>{"vask-ladder.xml"});
    // The entry must be readable by others, not only by the user who registered it.
    EXPECT_EQ(fs::status(EntryPath(home)).permissions() & fs::perms::others_read, fs::perms::others_read);

    // Back-dated, so that a rewrite shows however coarse the file system's clock is.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(EntryPath(home), old);
    fs::last_write_time(MimePath(home), old);
    EXPECT_FALSE(RegisterDocumentType(SampleInfo(), home.Path().string(), CacheRefresh::None));
    EXPECT_EQ(fs::last_write_time(EntryPath(home)), old);
    EXPECT_EQ(fs::last_write_time(MimePath(home)), old);

    // The editor moved: only the desktop entry changes.
    ASSERT_TRUE(RegisterDocumentType(SampleInfo("/usr/local/bin/rh5ladder"), home.Path().string(),
                                     CacheRefresh::None));
    EXPECT_EQ(ExecLine(ReadText(EntryPath(home))), "Exec=/usr/local/bin/rh5ladder %f");
    EXPECT_NE(fs::last_write_time(EntryPath(home)), old);
    EXPECT_EQ(fs::last_write_time(MimePath(home)), old);

    // A damaged file is put right.
    std::ofstream(MimePath(home), std::ios::trunc) << "<mime-info";
    // The file exists but its text differs, so this succeeds only if contents are compared and not
    // mere presence.
    EXPECT_TRUE(RegisterDocumentType(SampleInfo(), home.Path().string(), CacheRefresh::None));
    EXPECT_EQ(ReadText(MimePath(home)), files.strMimeXml);
}

TEST(DesktopRegistration, RefusesWhatWouldRegisterNonsense) {
    CScratchDir home;
    DesktopRegistration noExecutable = SampleInfo(""), badExtension = SampleInfo(),
                        noExtension = SampleInfo();
    badExtension.strExtension = "rg|";  // what a filter ending in "||" yields
    noExtension.strExtension.clear();
    for (const DesktopRegistration& info : {noExecutable, badExtension, noExtension})
        EXPECT_FALSE(RegisterDocumentType(info, home.Path().string(), CacheRefresh::None));
    // The registration itself is valid here; the empty data home alone must cause the refusal.
    EXPECT_FALSE(RegisterDocumentType(SampleInfo(), "", CacheRefresh::None));
    // Nothing at all may be left behind by the refusals, not even an empty applications or mime
    // folder.
    EXPECT_TRUE(fs::is_empty(home.Path()));
}

TEST(DesktopRegistration, EntryHoldsTheKeysAndTheMimeType) {
    const DesktopFiles files = BuildDesktopFiles(SampleInfo());
    EXPECT_EQ(files.strMimeType, "application/x-vask-ladder");
    EXPECT_EQ(files.strBaseName, "vask-ladder");
    EXPECT_EQ(files.strDesktopEntry.rfind("[Desktop Entry]\n", 0), 0u);
    // Each text is searched with the line breaks around it, so a key must start its line and its
    // value must end there. A longer value or a key with a prefix does not match.
    for (const char* pszLine :
         {"\nType=Application\n", "\nName=Ladder Editor\n", "\nComment=Write ladder programs\n",
          "\nExec=/opt/rh5/bin/rh5ladder %f\n", "\nTerminal=false\n",
          "\nCategories=Development;Engineering;\n", "\nMimeType=application/x-vask-ladder;\n"})
        EXPECT_NE(files.strDesktopEntry.find(pszLine), std::string::npos) << pszLine;

    // The brand code is data: only [a-z0-9-] of it reaches the type and the file names.
    const std::pair<const char*, const char*> brands[] = {
        {"VASK", "application/x-vask-ladder"},
        {"A.b c/../9-Z", "application/x-abc9-z-ladder"},
        {"\"; rm -rf ~", "application/x-rm-rf-ladder"},
        {"", "application/x-ladder"},
    };
    // Letters are lowered and other characters dropped: "A.b c/../9-Z" keeps A, b, c, 9, - and Z
    // and becomes abc9-z, so no path separator survives. An empty code also loses its hyphen,
    // giving x-ladder and not x--ladder.
    for (const auto& [pszBrand, pszType] : brands) {
        DesktopRegistration info = SampleInfo();
        info.strBrandCode = pszBrand;
        EXPECT_EQ(BuildDesktopFiles(info).strMimeType, pszType) << pszBrand;
    }
}

TEST(DesktopRegistration, ExecQuotesReservedCharactersOfThePath) {
    // The desktop-entry quoting first, then the string escapes (each backslash doubled again).
    const std::pair<const char*, const char*> paths[] = {
        {"/opt/rh5/rh5ladder", "/opt/rh5/rh5ladder"},
        {"/home/a b/$HOME/rh5ladder", R"("/home/a b/\\$HOME/rh5ladder")"},
        {"/tmp/it's;(x)", "\"/tmp/it's;(x)\""},
        {R"(/tmp/q"b\c`d)", R"("/tmp/q\\"b\\\\c\\`d")"},
        {"/tmp/100%/rh5ladder", "/tmp/100%%/rh5ladder"},
        {"/tmp/100% x/rh5ladder", R"("/tmp/100%% x/rh5ladder")"},
        {"/tmp/line\nbreak", R"("/tmp/line\nbreak")"},
    };
    // A dollar sign first becomes \$ and then \\$ in the file, and a backslash goes from one to
    // two to four. A percent sign is doubled, since a single one starts a field code such as %f,
    // but does not by itself call for quotes. A line break is written as \n with one backslash, so
    // it belongs to the second step alone.
    for (const auto& [pszPath, pszArg] : paths) {
        EXPECT_EQ(DesktopExecArgument(pszPath), pszArg) << pszPath;
        EXPECT_EQ(ExecLine(BuildDesktopFiles(SampleInfo(pszPath)).strDesktopEntry),
                  std::string("Exec=") + pszArg + " %f");
    }
}

TEST(DesktopRegistration, EntryPassesDesktopFileValidate) {
    const auto tool = FindTool("desktop-file-validate");
    if (!tool)
        GTEST_SKIP() << "desktop-file-validate is not installed (Debian package desktop-file-utils)";
    for (const char* pszPath :
         {"/opt/rh5/bin/rh5ladder", "/home/a b/$x/rh5 ladder", R"(/tmp/q"b\c`d'~&|<>*?#%)"}) {
        CScratchDir home;
        ASSERT_TRUE(RegisterDocumentType(SampleInfo(pszPath), home.Path().string(), CacheRefresh::None));
        // The log lies beside the applications folder, not in it, so it does not mix with the
        // registered entry.
        const auto [nExit, strOutput] = RunOnFile(*tool, EntryPath(home), home.Path() / "validate.log");
        EXPECT_EQ(nExit, 0) << pszPath << "\n" << strOutput;
        // The exit status alone would let warnings pass, so the tool must also print nothing.
        EXPECT_EQ(strOutput, "") << pszPath;
    }
}

TEST(DesktopRegistration, MimePackageIsWellFormedAndNamesTheGlob) {
    DesktopRegistration info = SampleInfo();
    info.strExtension = "PRG";  // globs match without regard to case; the lower-case form is the usual one
    // The markup characters must be escaped in the XML. The parser turns them back, so the comment
    // read below has to equal this text exactly.
    info.strTypeName = "Ladder <program> & \"more\"";
    const DesktopFiles files = BuildDesktopFiles(info);
    wxStringInputStream in(wxString::FromUTF8(files.strMimeXml));
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(in)) << files.strMimeXml;
    const wxXmlNode* pRoot = doc.GetRoot();
    ASSERT_NE(pRoot, nullptr);
    EXPECT_EQ(pRoot->GetName(), "mime-info");
    EXPECT_EQ(pRoot->GetAttribute("xmlns"), "http://www.freedesktop.org/standards/shared-mime-info");
    const wxXmlNode* pType = pRoot->GetChildren();
    // The first child need not be an element; text or comment nodes before the type are stepped
    // over.
    while (pType && pType->GetType() != wxXML_ELEMENT_NODE)
        pType = pType->GetNext();
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(pType->GetName(), "mime-type");
    EXPECT_EQ(pType->GetAttribute("type"), "application/x-vask-ladder");
    // The patterns are collected in a list so that a second glob fails the comparison as well as a
    // wrong one.
    std::vector<wxString> globs;
    wxString strComment;
    for (const wxXmlNode* pChild = pType->GetChildren(); pChild; pChild = pChild->GetNext()) {
        if (pChild->GetName() == "glob")
            globs.push_back(pChild->GetAttribute("pattern"));
        else if (pChild->GetName() == "comment")
            strComment = pChild->GetNodeContent();
    }
    EXPECT_EQ(globs, std::vector<wxString>{"*.prg"});
    EXPECT_EQ(strComment, info.strTypeName);
}

TEST(DesktopRegistration, CacheToolsAcceptTheFiles) {
    const auto mimeTool = FindTool("update-mime-database");
    if (!mimeTool)
        GTEST_SKIP() << "update-mime-database is not installed (Debian package shared-mime-info)";
    for (const CacheRefresh refresh : {CacheRefresh::Wait, CacheRefresh::Background}) {
        SCOPED_TRACE(refresh == CacheRefresh::Wait ? "wait" : "background");
        CScratchDir home;
        ASSERT_TRUE(RegisterDocumentType(SampleInfo(), home.Path().string(), refresh));
        // In the background case the tools may still be running when the registration returns, so
        // the caches can be read only after this wait.
        ASSERT_TRUE(WaitForDesktopCacheRefresh());
        ExpectCachesKnowTheType(home);
    }
}

TEST(DesktopRegistration, UserDataHomeFollowsTheXdgRules) {
    CEnvOverride home("HOME", "/home/someone");
    {
        CEnvOverride data("XDG_DATA_HOME", "/data/share");
        EXPECT_EQ(UserDataHome(), "/data/share");
    }
    // The cast gives the list a single element type, as a bare nullptr beside string literals
    // would not compile. Unset, empty and relative values must all fall back to the folder under
    // HOME.
    for (const char* pszIgnored : {static_cast<const char*>(nullptr), "", "relative/share"}) {
        CEnvOverride data("XDG_DATA_HOME", pszIgnored);
        EXPECT_EQ(UserDataHome(), "/home/someone/.local/share") << (pszIgnored ? pszIgnored : "unset");
    }
}

TEST(DesktopRegistration, EditionStringsGiveTheRegistrationAndAFilterTheDialogsTake) {
    // The strings are loaded before anything draws on them, and a failed load ends the test here
    // instead of causing a row of misleading failures.
    ASSERT_TRUE(CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME));
    const DesktopRegistration info = EditionDesktopRegistration("/opt/rh5/bin/rh5ladder");
    EXPECT_EQ(info.strExecutable, "/opt/rh5/bin/rh5ladder");
    EXPECT_EQ(info.strBrandCode, "VASK");
    EXPECT_EQ(info.strExtension, "prg");
    EXPECT_EQ(info.strTitle, "Ladder Editor");
    EXPECT_FALSE(info.strComment.empty());
    EXPECT_FALSE(info.strTypeName.empty());

    // The same string is the file dialogs' wildcard: one description and pattern list, no empty
    // pattern, and the first pattern (the one a save dialog adds) of the program extension.
    wxArrayString descriptions, filters;
    // The call returns the number of description and pattern pairs. Anything but 1 ends the test,
    // which also protects the access to element 0 below.
    ASSERT_EQ(wxParseCommonDialogsFilter(LoadResString(res::IDS_FILE_FILTER), descriptions, filters), 1);
    EXPECT_FALSE(descriptions[0].empty());
    // With this delimiter the tokenizer returns empty tokens between two semicolons but ignores
    // trailing ones. "*.prg;" therefore gives one pattern, while "*.prg;;*.x" would give an empty
    // second one and fail the loop.
    wxStringTokenizer patterns(filters[0], ";");
    ASSERT_TRUE(patterns.HasMoreTokens());
    EXPECT_EQ(patterns.GetNextToken(), "*.prg");
    while (patterns.HasMoreTokens())
        EXPECT_FALSE(patterns.GetNextToken().empty());
}

TEST(FilterExtension, ThreeCharactersBeforeTheLastWithoutCase) {
    // The last character is dropped whatever it is, and the three before it are lowered. "lad!" is
    // just long enough and gives lad, while "abc" is too short and gives nothing. In the Cyrillic
    // case each letter takes two bytes in UTF-8, so counting three bytes would cut one in half.
    const std::pair<const char*, const char*> cases[] = {
        {"Ladder programs (*.prg)|*.prg;", "prg"},
        {"Programs (*.PRG)|*.PRG|", "prg"},
        {"Programs (*.prg)|*.prg||", "rg|"},  // the rule is literal: a "||" ending does not name the type
        {"lad!", "lad"},
        {"abc", ""},
        {"", ""},
        {"Программы|*.прг;", "прг"},  // counted in characters, not in bytes
    };
    for (const auto& [pszFilter, pszExt] : cases)
        EXPECT_EQ(ExtensionFromFilter(pszFilter), pszExt) << pszFilter;
}
