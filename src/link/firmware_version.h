// Device link: how a firmware version is compared with the thresholds at which the relay's
// protocol changes. Window-free.
#pragma once

#include <cmath>

// A relay reports its firmware as a major and a minor digit, held as the float major + minor / 10,
// so 3.1 arrives as 3.0999999. Every comparison therefore first rounds the version to whole tenths,
// the only values a relay can report, and compares those exactly with the threshold: 3.1 is above
// 3.099 and not below 3.1, and 2.5 is not above 2.5.
inline int FirmwareTenths(double fVersion) {
    return int(std::lround(fVersion * 10.0));
}

// The threshold is taken in thousandths (it may be written as 3.099 or 1.65), the version in tenths.
inline long FirmwareThreshold(double fThreshold) {
    return std::lround(fThreshold * 1000.0);
}

inline bool FirmwareAbove(double fVersion, double fThreshold) {
    return FirmwareTenths(fVersion) * 100L > FirmwareThreshold(fThreshold);
}

inline bool FirmwareBelow(double fVersion, double fThreshold) {
    return FirmwareTenths(fVersion) * 100L < FirmwareThreshold(fThreshold);
}

// Above 2.5 the relay speaks the new frame sets for download, upload and monitor reads.
inline bool HasNewFrameSet(double fVersion) {
    return FirmwareAbove(fVersion, 2.5);
}
