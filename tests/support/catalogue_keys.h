// Test support: the keys of a model type-file record, for fixtures that write catalogue files.
#pragma once

#include <string>
#include <vector>

// The keys of a type-file record after "Mode", in file order.
inline const std::vector<std::string> TYPE_KEYS = {"Input",
                                                   "Analog input",
                                                   "Output",
                                                   "Marker",
                                                   "N Marker",
                                                   "X",
                                                   "Y",
                                                   "L",
                                                   "H",
                                                   "PWM",
                                                   "Shift",
                                                   "RTC",
                                                   "Timer",
                                                   "Counter",
                                                   "Comparator Analog",
                                                   "1KHz Input",
                                                   "AS",
                                                   "MD",
                                                   "PID",
                                                   "MX",
                                                   "AR",
                                                   "Z",
                                                   "AT",
                                                   "AQ",
                                                   "DR"};
