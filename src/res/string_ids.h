// Resource ids: the string table of the resource library.
// Every user-visible text is one of these; the texts themselves live in reslib/strings/*.txt.
#pragma once

namespace res {

constexpr unsigned IDS_PROGRAM_HEADER = 61458;      // 14 characters, the last two the file format version
constexpr unsigned IDS_FILE_MISSING = 61502;        // a file the program needs is missing
constexpr unsigned IDS_BRAND_CODE = 61504;          // the edition's brand code
constexpr unsigned IDS_OUTPUT_USED_TWICE = 61518;   // an output driven by two coils; %s the coil's name
constexpr unsigned IDS_PROGRAM_CHECK = 61519;       // the caption of the program check's messages
constexpr unsigned IDS_APP_NAME = 61623;            // the edition's application name and help base name
constexpr unsigned IDS_BLOCK_NOT_ON_MODEL = 61626;  // the model lacks a block kind; %c its letter

}  // namespace res
