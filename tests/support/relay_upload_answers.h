// Test support: the relay emulator's answers to the program upload's reads. They are made from the
// download memory, mirroring the download's frames position for position, so what a download wrote
// reads back as the relay holds it; a record never written reads as the encoding of its default.
// Window-free.
#pragma once

#include <optional>
#include <string>

#include "support/relay_emulator.h"

// The reply to a read of the upload, from its letters on (without head, checksum and ETX), or nothing
// when the request is no such read. A relay of firmware 2.5 or lower answers the old frame set's reads,
// mirroring its old frames.
std::optional<std::string> UploadReplyData(const RelayMemory& memory, const RelayState& state,
                                           const std::string& strLetters, const std::string& strParams);
