#pragma once
// DOS time of day, read from the BIOS tick counter of the machine (a read that finds
// the same time as the previous one is an idle poll of the clock).

#include <cstdint>

void GetTime(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
             std::uint16_t& sec100);
