#include "util/Numerals.h"

#include "util/Language.h"
#include "util/Utf8.h"

namespace qr {

std::string Digits(long long value) {
    if (value < 0) return "-" + Digits(-value);
    return InEnglish() ? std::to_string(value) : utf8::FullWidthDigits(value);
}

std::string EnglishOrdinal(long long place) {
    const long long lastTwo = place % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (place % 10) {
            case 1: suffix = "st"; break;
            case 2: suffix = "nd"; break;
            case 3: suffix = "rd"; break;
            default: break;
        }
    }
    return std::to_string(place) + suffix;
}

std::string MonthWord(int month) {
    static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                          "July",    "August",   "September", "October", "November", "December"};
    if (InEnglish() && month >= 1 && month <= 12) return kMonths[month - 1];
    return std::to_string(month);
}

std::string MoneyText(long long tenThousands) {
    if (!InEnglish()) return std::to_string(tenThousands);
    std::string digits = std::to_string(tenThousands < 0 ? -tenThousands : tenThousands) + "0000";
    if (tenThousands == 0) digits = "0";
    for (long long comma = static_cast<long long>(digits.size()) - 3; comma > 0; comma -= 3)
        digits.insert(static_cast<size_t>(comma), ",");
    return (tenThousands < 0 ? "-" : "") + digits;
}

std::string ShortMonthWord(int month) {
    const std::string word = MonthWord(month);
    return InEnglish() ? word.substr(0, 3) : word;
}

std::string RaceTimeText(long long tenths) {
    if (tenths < 0) tenths = 0;
    const long long minutes = tenths / 600;
    const long long seconds = tenths % 600 / 10;
    const std::string secondsText = seconds < 10 ? "0" + std::to_string(seconds) : std::to_string(seconds);
    if (InEnglish()) return std::to_string(minutes) + ":" + secondsText + "." + std::to_string(tenths % 10);
    // A race is run in under ten minutes: one digit of them.
    return Digits(minutes % 10) + "：" + utf8::FullWidthDigits(seconds / 10) + utf8::FullWidthDigits(seconds % 10) + "．" +
           Digits(tenths % 10);
}

}  // namespace qr
