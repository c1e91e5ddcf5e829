// Fuzz targets: the head byte of the upload target's input, shared by the target and its seed writer.
#pragma once

#include <cstdint>
#include <string>

constexpr uint8_t UPLOAD_FLAG_OLD = 1;            // a relay of firmware 2.5 and its old frame set
constexpr uint8_t UPLOAD_FLAG_PWM = 2;            // the model has P blocks
constexpr uint8_t UPLOAD_FLAG_LINK = 4;           // the model has link and move blocks
constexpr uint8_t UPLOAD_FLAG_FOUR_INPUTS = 8;    // a firmware text of 1.5: four analog inputs
constexpr uint8_t UPLOAD_FLAG_COMPARE = 16;       // the comparison's read, which has the new frame set only
constexpr uint8_t UPLOAD_FLAG_CHOSEN_READS = 32;  // the reads the input chooses instead of the whole run

constexpr int UPLOAD_MODEL_BASE = 0x08;

struct UploadScriptHead {
    bool bOld;
    bool bCompare;
    bool bChosenReads;
    int nModelCode;
    std::string strFirmware;
};

inline UploadScriptHead ReadUploadScriptHead(uint8_t byFlags) {
    const bool bCompare = byFlags & UPLOAD_FLAG_COMPARE;
    const bool bOld = (byFlags & UPLOAD_FLAG_OLD) && !bCompare;
    const int nModelCode =
        UPLOAD_MODEL_BASE | (byFlags & UPLOAD_FLAG_PWM ? 0x04 : 0) | (byFlags & UPLOAD_FLAG_LINK ? 0x20 : 0);
    const char* pszFirmware = byFlags & UPLOAD_FLAG_FOUR_INPUTS ? "1.5" : bOld ? "2.5" : "3.2";
    return {bOld, bCompare, (byFlags & UPLOAD_FLAG_CHOSEN_READS) != 0, nModelCode, pszFirmware};
}
