// Test support of the program model: the edition's string table (program header, check messages),
// loaded from the program directory's resource archive without any window.
#pragma once

#include "platform/res_archive.h"
#include "support/test_env.h"

inline bool LoadTestStrings() {
    return CResArchive::Get().IsLoaded() ||
           CResArchive::Get().Load(TestProgramDir() + "/" + CResArchive::RES_ARCHIVE_NAME);
}
