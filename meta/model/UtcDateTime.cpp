/*
 * Converts between tick-based UTC instants and their ISO 8601 text. Format splits an instant into
 * a calendar day and the ticks since its midnight, then prints both parts. Parse walks the text
 * once with a shared position that the helpers advance, checks the ranges, and adds day, time and
 * fraction back together after removing the zone offset.
 */
#include "meta/model/UtcDateTime.h"

#include <cstdio>
#include <stdexcept>

namespace Zarvo::Meta::Core {

namespace {

using namespace std::chrono;

constexpr std::int64_t kTicksPerSecond = 10'000'000;

// Takes exactly `count` digits; on failure neither `at` nor `out` is changed.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

UtcDateTime UtcDateTimeText::MinValue() { return UtcDateTime(sys_days(year(1) / January / 1).time_since_epoch()); }

// A clock finer than a tick is cut to the tick by the cast.
UtcDateTime UtcDateTimeText::Now() { return time_point_cast<DateTimeTicks>(system_clock::now()); }

std::string UtcDateTimeText::Format(UtcDateTime instant) {
    // Rounds towards the earlier day, so the ticks of the day are not negative even before 1970:
    // one tick before the epoch is 1969-12-31 with 863,999,999,999 ticks.
    const sys_days day = floor<days>(instant);
    const year_month_day date(day);
    const int y = static_cast<int>(date.year());
    if (y < 1 || y > 9999) throw std::out_of_range("an instant outside years 1 to 9999 has no ISO 8601 save form");
    const std::int64_t ticksOfDay = (instant - day).count();
    const std::int64_t seconds = ticksOfDay / kTicksPerSecond;
    std::int64_t fraction = ticksOfDay % kTicksPerSecond;

    char buffer[48];
    int length = std::snprintf(buffer, sizeof(buffer), "%04d-%02u-%02uT%02d:%02d:%02d", y,
                               static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                               static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                               static_cast<int>(seconds % 60));
    std::string text(buffer, static_cast<std::size_t>(length));
    if (fraction != 0) {
        int digits = 7;
        // Ends because the fraction is not zero. For a quarter second, 2,500,000 loses five zeros
        // and becomes 25 with two digits left.
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        // The width restores leading zeros: 500,000 ticks shrink to 5 with two digits and print as
        // ".05".
        length = std::snprintf(buffer, sizeof(buffer), ".%0*lld", digits, static_cast<long long>(fraction));
        text.append(buffer, static_cast<std::size_t>(length));
    }
    text += 'Z';
    return text;
}

std::optional<UtcDateTime> UtcDateTimeText::Parse(std::string_view text) {
    std::size_t at = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(text, at, 4, y) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, mo) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, d) || !Expect(text, at, 'T') ||
        !ReadDigits(text, at, 2, h) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, mi) ||
        !Expect(text, at, ':') || !ReadDigits(text, at, 2, s)) {
        return std::nullopt;
    }
    const year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
    // ok() refuses days such as February 30, but chrono accepts year 0, so that needs its own
    // test. A leap second written as 60 is refused too.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;

    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits after the seventh are consumed but not added, which cuts the value instead of
            // rounding it.
            if (digits < 7) fraction = fraction * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0) return std::nullopt;
        // Scales short fractions to ticks: ".25" gives 25, multiplied by ten five times to
        // 2,500,000.
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }

    std::int64_t offsetSeconds = 0;
    if (at < text.size() && text[at] == 'Z') {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const bool negative = text[at] == '-';
        ++at;
        int oh = 0, om = 0;
        if (!ReadDigits(text, at, 2, oh) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, om) || oh > 14 ||
            om > 59) {
            return std::nullopt;
        }
        offsetSeconds = (negative ? -1 : 1) * (oh * 3600 + om * 60);
    }
    // Leftover characters, such as anything after "Z", make the whole text invalid.
    if (at != text.size()) return std::nullopt;

    // The offset is subtracted to reach UTC, and the result may be negative or exceed a day: 01:30
    // at +02:00 gives 5400 - 7200 = -1800 seconds, which the addition below turns into 23:30 on
    // the previous day.
    const std::int64_t secondsOfDay = h * 3600 + mi * 60 + s - offsetSeconds;
    return UtcDateTime(sys_days(date).time_since_epoch()) + DateTimeTicks(secondsOfDay * kTicksPerSecond + fraction);
}

}  // namespace Zarvo::Meta::Core
