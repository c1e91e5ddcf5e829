// Platform layer: the shell registration of the program file type on a freedesktop desktop, an XDG
// desktop entry and a shared-mime-info type in the user's data directory, opening files with %f.
#pragma once

#include <string>

// What the registration says; all of it is data, never interpreted by a shell.
struct DesktopRegistration {
    std::string strExecutable;  // absolute path of the editor, UTF-8
    std::string strBrandCode;   // the edition's brand code; names the MIME type and the two files
    std::string strExtension;   // the program file extension, without the dot
    std::string strTitle;       // the desktop entry's Name
    std::string strComment;     // the desktop entry's Comment; none when empty
    std::string strTypeName;    // the MIME type's description; the title when empty
};

// The two file texts of a registration and the names they go under.
struct DesktopFiles {
    std::string strBaseName;      // "<brand>-ladder": the files' names without their suffixes
    std::string strMimeType;      // "application/x-<brand>-ladder"
    std::string strDesktopEntry;  // applications/<base>.desktop
    std::string strMimeXml;       // mime/packages/<base>.xml
};

// Builds the desktop entry and the MIME package. The brand code is lower-cased and reduced to
// [a-z0-9-]; the extension is lower-cased (the MIME glob matches without regard to case).
DesktopFiles BuildDesktopFiles(const DesktopRegistration& info);

// One argument of an Exec key: double-quoted when it holds a reserved character, '%' doubled, and the
// string escapes of the desktop-entry format applied on top.
std::string DesktopExecArgument(const std::string& strArg);

// The program file extension named by a file-dialog filter: the three characters before its last
// one, lower-cased; empty when the filter is shorter than four characters.
std::string ExtensionFromFilter(const std::string& strFilter);

// How the desktop's caches are brought up to date after a file changed.
enum class CacheRefresh {
    None,
    Background,  // start the tools and go on (start-up)
    Wait,        // start the tools and wait for them to end
};

// Writes applications/<base>.desktop and mime/packages/<base>.xml under strDataHome, each only when it
// is missing or its contents differ, through a temporary file in the same folder and a rename. When a
// file changed and the desktop's cache tools are installed, runs them as asked; their failure is
// ignored. Returns whether anything was written. Nothing is written for an empty data home, executable
// or an extension other than letters and digits.
bool RegisterDocumentType(const DesktopRegistration& info, const std::string& strDataHome,
                          CacheRefresh refresh = CacheRefresh::Background);

// Waits, at most nTimeoutMs, for the tools started in the background to end: before the program exits,
// or before a test removes the data home they work in. Returns whether none is left running.
bool WaitForDesktopCacheRefresh(int nTimeoutMs = 5000);

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share; empty without a home folder.
std::string UserDataHome();

// The running edition's registration from its resource library (brand code, file filter, frame
// title and the shell texts), for the editor at strExecutable.
DesktopRegistration EditionDesktopRegistration(const std::string& strExecutable);
