// Test support of the program model: the edition's string table (program header, check messages),
// loaded from the program directory's resource archive without any window.
#pragma once

#include "platform/res_library.h"
#include "support/test_env.h"

inline bool LoadTestStrings() {
    return CResLibrary::Get().Load(TestProgramDir() + "/" + CResLibrary::RES_ARCHIVE_NAME);
}
