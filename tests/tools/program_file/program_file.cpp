// Test utility: makes, copies and checks program files through the editor's own file code.
//   program_file new OUT [--model CODE] [--limit200]   the file of a new program
//   program_file copy IN OUT                           load IN and save it again as OUT
//   program_file check IN                              load IN and print the program check's result
// Each command exits non-zero with a one-line message when a load or a save fails.
#include "model/program_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "model/program_check.h"
#include "model/program_data.h"
#include "platform/archive.h"
#include "platform/res_archive.h"

namespace {

// A program and the document's identity, as File Open reads them.
struct Program {
    std::unique_ptr<ProgramData> pData = std::make_unique<ProgramData>();
    ProgramIdentity id;
};

int Fail(const std::string& strWhat) {
    std::fprintf(stderr, "program_file: %s\n", strWhat.c_str());
    return 1;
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
        return Fail("usage: program_file new OUT [--model CODE] [--limit200]");
    int nModelCode = 0;
    bool bLimit200 = false;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--model") == 0 && i + 1 < argc)
            nModelCode = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--limit200") == 0)
            bLimit200 = true;
        else
            return Fail(std::string("unknown option ") + argv[i]);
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
    if (argc != 4)
        return Fail("usage: program_file copy IN OUT");
    Program p;
    std::string strError;
    if (!Load(p, argv[2], strError) || !Save(p, argv[3], strError))
        return Fail(strError);
    return 0;
}

int RunCheck(int argc, char** argv) {
    if (argc != 3)
        return Fail("usage: program_file check IN");
    Program p;
    std::string strError;
    if (!Load(p, argv[2], strError))
        return Fail(strError);
    const std::optional<ProgramFault> fault = FindProgramFault(*p.pData, p.id.m_nModelCode);
    std::printf("%s\n", fault ? ("refused: " + ProgramFaultMessage(*fault).utf8_string()).c_str() : "ok");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* pszDir = std::getenv("RH5_PROGRAM_DIR");
    const std::string strDir = pszDir && *pszDir ? pszDir : RH5_PROGRAM_DIR;
    if (!CResArchive::Get().Load(strDir + "/" + CResArchive::RES_ARCHIVE_NAME))
        return Fail("cannot load the resource library");

    const std::string strCommand = argc > 1 ? argv[1] : "";
    if (strCommand == "new")
        return RunNew(argc, argv);
    if (strCommand == "copy")
        return RunCopy(argc, argv);
    if (strCommand == "check")
        return RunCheck(argc, argv);
    Fail("usage: program_file new|copy|check ...");
    return 2;
}
