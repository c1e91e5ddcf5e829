// Device link: how a firmware version is compared with the thresholds at which the relay's
// protocol changes. Window-free.
#pragma once

// A relay reports its firmware as a major and a minor digit, held as the float major + minor / 10,
// so 3.1 arrives as 3.0999999 and 2.6 as 2.5999999. The one rule: a version is above a threshold
// when it exceeds it by more than half a thousandth, below it when it falls short by more than that,
// and equal to it otherwise. The float's error is far smaller, and no threshold or version differs
// from another by less than a hundredth, so 3.1 is above 3.099 and not below 3.1, 2.5 is not above
// 2.5, and a version text of 1.75 is below 1.8 and not below 1.7.
constexpr double FIRMWARE_TOLERANCE = 0.0005;

// The firmware pane's text while no relay's firmware is known: before the first connect and after
// the link is gone.
constexpr const char* FIRMWARE_NOT_KNOWN = "x.x";

constexpr bool FirmwareAbove(double fVersion, double fThreshold) {
    return fVersion > fThreshold + FIRMWARE_TOLERANCE;
}

constexpr bool FirmwareBelow(double fVersion, double fThreshold) {
    return fVersion < fThreshold - FIRMWARE_TOLERANCE;
}

// Above 2.5 the relay speaks the new frame sets for download, upload and monitor reads.
constexpr bool HasNewFrameSet(double fVersion) {
    return FirmwareAbove(fVersion, 2.5);
}
