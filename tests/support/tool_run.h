// Test support: the command-line tools as a user runs them, named by the environment CTest sets.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The path of the tool in the environment variable, empty when the test runs outside CTest.
inline std::string ToolPath(const char* pszVariable) {
    const char* psz = std::getenv(pszVariable);
    return psz && *psz ? psz : std::string();
}

struct ToolRun {
    int nExit;
    std::string strOut;  // stdout and stderr together
};

// Runs the command through the shell; nExit is -1 when it did not start or end by itself.
inline ToolRun RunCommand(const std::string& strCommand) {
    FILE* pPipe = popen((strCommand + " 2>&1").c_str(), "r");
    ToolRun run{-1, {}};
    if (!pPipe)
        return run;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, pPipe))
        run.strOut.append(buf, n);
    const int nStatus = pclose(pPipe);
    run.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return run;
}
