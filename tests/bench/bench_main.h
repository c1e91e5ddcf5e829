// Benchmark support: the application object and the main of a benchmark program. The test support's
// main would bring the tests' application along, so each benchmark is built from the library alone
// and includes this once.
#pragma once

#include <benchmark/benchmark.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

#include "core/rh5ladder_app.h"
#include "platform/ui/res_library.h"

namespace bench {

class CBenchApp : public CRH5LADDERApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        const char* psz = std::getenv("RH5_PROGRAM_DIR");
        g_strAppDir = psz && *psz ? psz : RH5_PROGRAM_DIR;
        return true;
    }
    int OnExit() override { return 0; }
};

}  // namespace bench

CRH5LADDERApp& wxGetApp() {
    return *static_cast<CRH5LADDERApp*>(wxApp::GetInstance());
}

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new bench::CBenchApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start the window system (is DISPLAY set?)\n");
        return 2;
    }
    if (!CResLibrary::Get().Load(g_strAppDir + "/" + CResLibrary::RES_ARCHIVE_NAME)) {
        std::fprintf(stderr, "no resource library in %s\n", static_cast<const char*>(g_strAppDir.utf8_str()));
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
