// Test utility: makes, copies and checks program files through the editor's own file code.
//   program_file new OUT [--model CODE] [--limit200]   the file of a new program
//   program_file copy IN OUT                           load IN and save it again as OUT
//   program_file check IN                              load IN and print the program check's result
// Each command exits with 1 and a one-line message when a load or a save fails, and with 2 and the
// usage line for an unknown command or option or a bad argument.
#include "model/program_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "../tool_args.h"
#include "model/program_check.h"
#include "model/program_data.h"
#include "platform/archive.h"
#include "platform/res_archive.h"

namespace {

constexpr const char* USAGE =
    "usage: program_file new OUT [--model CODE] [--limit200] | copy IN OUT | check IN\n"
    "       CODE: the model code, 0..127";

// The largest model code: the file stores the code with its high bit set.
constexpr long long MODEL_CODE_LAST = 0x7F;

// A program and the document's identity, as File Open reads them.
struct Program {
    std::unique_ptr<ProgramData> pData = std::make_unique<ProgramData>();
    ProgramIdentity id;
};

int Fail(const std::string& strWhat) {
    std::fprintf(stderr, "program_file: %s\n", strWhat.c_str());
    return 1;
}

// A command line the tool cannot follow: what was wrong, the usage line, and status 2.
int Usage(const std::string& strWhat) {
    std::fprintf(stderr, "program_file: %s\n%s\n", strWhat.c_str(), USAGE);
    return 2;
}

// The file arguments argv[nFirst..argc - 1]: none of them may look like an option.
bool FileArguments(int argc, char** argv, int nFirst, std::string& strWhat) {
    for (int i = nFirst; i < argc; ++i)
        if (IsOptionLike(argv[i])) {
            strWhat = std::string("unknown option ") + argv[i];
            return false;
        }
    return true;
}

bool Load(Program& p, const char* pszPath, std::string& strError) {
    try {
        CArchive ar = CArchive::FromFile(pszPath);
        ReadProgramFile(ar, *p.pData, p.id);
        return true;
    } catch (const CArchiveException& e) {
        strError = std::string(pszPath) + ": " + e.what();
        return false;
    }
}

bool Save(Program& p, const char* pszPath, std::string& strError) {
    try {
        CArchive ar = CArchive::ForStoring();
        WriteProgramFile(ar, *p.pData, p.id);
        ar.SaveToFile(pszPath);
        return true;
    } catch (const CArchiveException& e) {
        strError = std::string(pszPath) + ": " + e.what();
        return false;
    }
}

int RunNew(int argc, char** argv) {
    if (argc < 3)
        return Usage("new needs the file to write");
    if (IsOptionLike(argv[2]))
        return Usage(std::string("unknown option ") + argv[2]);
    int nModelCode = 0;
    bool bLimit200 = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--model") == 0) {
            const std::optional<long long> code =
                i + 1 < argc ? WholeArgument(argv[i + 1], 0, MODEL_CODE_LAST) : std::nullopt;
            if (!code)
                return Usage(i + 1 < argc ? std::string("bad model code ") + argv[i + 1]
                                          : std::string("--model needs a code"));
            nModelCode = int(*code);
            ++i;
        } else if (std::strcmp(argv[i], "--limit200") == 0)
            bLimit200 = true;
        else
            return Usage(std::string(IsOptionLike(argv[i]) ? "unknown option " : "unexpected argument ") +
                         argv[i]);
    }
    Program p;
    p.id.m_nModelCode = nModelCode;
    p.pData->m_bLimit200 = bLimit200;
    p.pData->ResetProgram();
    p.pData->m_byModelCode = uint8_t(nModelCode);
    p.pData->InitBlockTables();  // the comparator defaults follow the model
    std::string strError;
    return Save(p, argv[2], strError) ? 0 : Fail(strError);
}

int RunCopy(int argc, char** argv) {
    std::string strWhat;
    if (argc != 4)
        return Usage("copy needs the file to read and the file to write");
    if (!FileArguments(argc, argv, 2, strWhat))
        return Usage(strWhat);
    Program p;
    std::string strError;
    if (!Load(p, argv[2], strError) || !Save(p, argv[3], strError))
        return Fail(strError);
    return 0;
}

int RunCheck(int argc, char** argv) {
    std::string strWhat;
    if (argc != 3)
        return Usage("check needs the file to read");
    if (!FileArguments(argc, argv, 2, strWhat))
        return Usage(strWhat);
    Program p;
    std::string strError;
    if (!Load(p, argv[2], strError))
        return Fail(strError);
    const std::optional<ProgramFault> fault = FindProgramFault(*p.pData, p.id.m_nModelCode);
    std::printf("%s\n", fault ? ("refused: " + ProgramFaultMessage(*fault).utf8_string()).c_str() : "ok");
    return 0;
}

struct Command {
    const char* szName;
    int (*pRun)(int argc, char** argv);
};

constexpr Command COMMANDS[] = {{"new", RunNew}, {"copy", RunCopy}, {"check", RunCheck}};

}  // namespace

int main(int argc, char** argv) {
    const std::string strCommand = argc > 1 ? argv[1] : "";
    const Command* pCommand = nullptr;
    for (const Command& command : COMMANDS)
        if (strCommand == command.szName)
            pCommand = &command;
    if (!pCommand)
        return Usage(strCommand.empty() ? "no command" : "unknown command " + strCommand);

    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    const std::string strDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
    if (!CResArchive::Get().Load(strDir + "/" + CResArchive::RES_ARCHIVE_NAME))
        return Fail("cannot load the resource library");
    return pCommand->pRun(argc, argv);
}
