// Device link: the program upload from a relay of the new firmware, section by section, into a
// private program image. What shows the progress is the host's: the view's progress window, or the
// command-line probe's lines. Window-free.
#pragma once

#include <string>

#include "link/upload_decoders.h"

class IUploadHost {
public:
    virtual ~IUploadHost() = default;

    // A section with a progress text begins: the text's string id and its number of requests.
    virtual void ShowSection(unsigned nTextId, int nRequests) = 0;
    // Before each request of that section: the request's 1-based ordinal.
    virtual void ShowStep(int nStep) = 0;
    // The program's model code: bit 0x04 the model has P blocks, bit 0x20 link and move blocks.
    virtual int ModelCode() const = 0;
    // The relay's firmware as text ("3.2"), which tells how many analog inputs it has.
    virtual std::string FirmwareText() const = 0;
    // An exchange waits for the relay: the progress window may be drawn meanwhile.
    virtual void WhileWaiting() {}
};

// An upload whose sections go by unseen, for the hosts without a progress window.
class CUnseenUploadHost : public IUploadHost {
public:
    CUnseenUploadHost(int nModelCode, std::string strFirmware)
        : m_nModelCode(nModelCode), m_strFirmware(std::move(strFirmware)) {}
    void ShowSection(unsigned, int) override {}
    void ShowStep(int) override {}
    int ModelCode() const override { return m_nModelCode; }
    std::string FirmwareText() const override { return m_strFirmware; }

private:
    int m_nModelCode;
    std::string m_strFirmware;
};

// Model code bits that add sections to the upload.
constexpr int UPLOAD_MODEL_PWM = 0x04;
constexpr int UPLOAD_MODEL_LINK = 0x20;

// Reads the relay's program into image, which the caller starts from the open program
// (TakeUploadImage), so that sections a model does not read keep the program's own records. Every
// read must give a checked reply; at the first that does not, the upload stops, the user is told in
// one message that the program was not read and why (what the exchange had to tell) and false is
// returned. The caller stores image into the program only on true.
bool RunUpload(IUploadHost& host, UploadImage& image);

// The same for a relay of firmware 2.5 or lower in the old frame set: image holds the old forms
// afterwards, which ConvertOldUploadImage turns into the current ones once every read succeeded.
bool RunUploadOld(IUploadHost& host, UploadImage& image);

// Takes an upload that succeeded into the program (StoreUploadImage) and the summer-time rule the relay
// gave into the link host, which keeps it. Nothing of an upload reaches either before this.
void ApplyUploadImage(const UploadImage& image, ProgramData& program);

// The records an old file converter changes: blocks 1..15 of each family.
constexpr int OLD_CONVERTED_BLOCKS = 15;

// Converts an old upload's lines, block records and screen rows into the current forms, as an old
// program file's are; the records the old relay does not give (link blocks beyond 8, or all of them and
// P01 when the model lacks them) stay as they were.
void ConvertOldUploadImage(UploadImage& image, int nModelCode);

// The comparison's private copy of the relay's program: read by the upload's own decoders, never
// taken into the open program.
using CompareImage = UploadImage;

// The start of a comparison: blank lines, no links, and the default block records of model code
// byModelCode, which every section that is not read keeps.
void StartCompareImage(CompareImage& image, uint8_t byModelCode);

// Reads the relay's program lines and blocks into image, in the order and with the requests of the
// upload; the analog settings, user glyphs and settings are not read. False at the first read without
// a checked reply (the exchange told the user): the image is then only partly read.
bool ReadProgramForCompare(IUploadHost& host, CompareImage& image);
