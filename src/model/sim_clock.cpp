// Device link: the relay's clock as the link last read it.
#include "model/sim_clock.h"

int g_simClock[SIM_CLOCK_FIELDS] = {0, 1, 1, 0, 0, 0, 0};
