// Program model: the program check that gates saving, the front panel, simulation, monitoring and
// device writes.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>

struct ProgramData;

// The first fault the check finds: an element kind the model or the program's series lacks (its
// letters: "P", "L", or on a 200-line program "N", "MU", ...), or a coil that drives what an earlier
// coil drives already (the coil's four-character name).
struct ProgramFault {
    enum class Kind { BlockNotOnModel, CoilUsedTwice };
    Kind kind;
    std::string strWhat;
};

// The first fault of the program on a model of code nModelCode, or nothing when it may be used.
// The program is left as it is.
std::optional<ProgramFault> FindProgramFault(const ProgramData& program, int nModelCode);
// The message that names the fault, as the check shows it.
wxString ProgramFaultMessage(const ProgramFault& fault);
