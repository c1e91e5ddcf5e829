// Device link: the live values of a monitored relay, read into the program's run records. The value
// poll reads the analog inputs and outputs, the data registers and the values of the program's block
// coils; the block poll refreshes the blocks' operands, reading from the relay whatever they refer
// to. Both have a form for the old firmware (up to 2.5). Every exchange goes through
// CCommProtocol::Transact on the calling thread; nothing here touches a window.
#pragma once

#include <cstdint>
#include <span>

struct ProgramData;

// What the polls read from and write into: the program (its lines and block records say what is read;
// its run state takes the values) and the analog values the window holds beside it.
struct MonitorValueTarget {
    ProgramData& program;
    float (&fAnalogIn)[8];   // volts of A01..A08
    float (&fAnalogOut)[4];  // AT01..AT04 readings
};

// One tick of the value poll for firmware above 2.5 (the view's 800 ms timer): "BR" "G01", the AQ
// values, the data registers D0..EF above firmware 3.09, the AT values, then one read per block coil
// of the program lines in order (two for a timer in mode 7). A failed exchange ends the tick and
// leaves the rest of the values as they were; a skipped live read leaves its own value and goes on.
// The firmware is the link host's.
void PollAnalogValues(MonitorValueTarget& target);
// The same for firmware up to 2.5: "BR" "G01", then the T and C coils in their old frames.
void PollAnalogValuesOld(MonitorValueTarget& target);
// One tick of the block poll for firmware above 2.5: "MR", then the operands of every block coil,
// each constant as decoded and each reference read from the relay and held in its field's range.
void PollBlockValues(MonitorValueTarget& target);
// The same for firmware up to 2.5: the T, C and G operands, references taken from the run records as
// the value poll left them (no further reads).
void PollBlockValuesOld(MonitorValueTarget& target);

// Reads the live value of element nNumber of kind nKind (an ElementKind), stores it in the element's
// run record and returns it: T, C and the two-letter blocks, AT and AQ from the relay, V and A worked
// out from the analog inputs. 0 when the exchange failed or was skipped (nothing is stored then), for
// a number outside the kind's family and for kinds it does not serve. nTag has no effect.
int ReadBlockValues(MonitorValueTarget& target, int nKind, int nNumber, int nTag);

// Reply fields: a field of nDigits decimal characters from byte nAt as an unsigned number (a
// character that is no digit counts as 0), and a sign character followed by nDigits digits. Bytes
// past the reply count as '0'.
int ReplyDigits(std::span<const uint8_t> reply, int nAt, int nDigits);
int ReplySigned(std::span<const uint8_t> reply, int nAt, int nDigits);
