#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace Zarvo::Meta::Core {

// Saved instants count 100-nanosecond ticks, the finest step the save format writes (seven fraction
// digits), on the system clock, so they are UTC.
using DateTimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
using UtcDateTime = std::chrono::time_point<std::chrono::system_clock, DateTimeTicks>;

// ISO 8601 text of saved instants, as "2026-03-01T08:15:30.25Z".
class UtcDateTimeText {
public:
    // 0001-01-01T00:00:00Z, the default of an instant that was never set.
    static UtcDateTime MinValue();
    // The current instant, to the tick.
    static UtcDateTime Now();

    // Round-trip form: date, "T", time, up to seven fraction digits with trailing zeros dropped (none at
    // all for a whole second), "Z". Instants outside years 1 to 9999 have no such form and throw
    // std::out_of_range.
    static std::string Format(UtcDateTime instant);

    // Reads that form back. Also takes text with no zone (read as UTC) or with an offset ("+02:00", turned
    // into the UTC instant) and more than seven fraction digits (cut to the tick). Nothing for anything
    // else, including dates that do not exist.
    static std::optional<UtcDateTime> Parse(std::string_view text);
};

}  // namespace Zarvo::Meta::Core
