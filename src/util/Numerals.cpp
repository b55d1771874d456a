/*
 * Turns numbers, places, months, money and race times into the text the current language shows.
 * Each function asks InEnglish when it is called, so a language switch takes effect at once.
 * Japanese goes through the full-width digits of utf8; English uses ASCII digits and words.
 */
#include "util/Numerals.h"

#include <algorithm>
#include <cstdio>

#include "util/Language.h"
#include "util/Utf8.h"

namespace qr {

std::string Digits(long long value) {
    if (InEnglish()) return std::to_string(value);
    if (value >= 0) return utf8::FullWidthDigits(value);
    // The last digit apart, so that the most negative value never overflows.
    std::string text(1, '-');
    // For -123 the text starts as "-", then gets -(-12) as "１２", then -(-3) as "３". Division
    // truncates toward zero, so both parts come out non-negative.
    if (value <= -10) text += utf8::FullWidthDigits(-(value / 10));
    text += utf8::FullWidthDigits(-(value % 10));
    return text;
}

std::string EnglishOrdinal(long long place) {
    const long long lastTwo = place % 100;
    const char* suffix = "th";
    // 11, 12 and 13 take "th" whatever their last digit: 112 gives "112th", while 21 gives "21st".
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
    if (tenThousands == 0) return "0";
    std::string digits = std::to_string(tenThousands);
    const bool negative = digits.front() == '-';
    if (negative) digits.erase(0, 1);
    // Four zeros turn ten-thousands into yen. A comma goes before each digit that has a multiple
    // of three digits after it: 1234 becomes "12340000", with commas before indexes 2 and 5,
    // giving "12,340,000".
    digits += "0000";
    std::string grouped = negative ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return grouped;
}

std::string ShortMonthWord(int month) {
    const std::string word = MonthWord(month);
    return InEnglish() ? word.substr(0, 3) : word;
}

std::string RaceTimeText(long long tenths) {
    if (tenths < 0) tenths = 0;
    // 952 tenths give 1 minute (952 / 600), 35 seconds (352 / 10) and 2 tenths.
    const long long minutes = tenths / 600;
    const long long seconds = tenths % 600 / 10;
    if (InEnglish()) return FinishTimeText(tenths);
    // A race is run in under ten minutes: one digit of them.
    return Digits(minutes % 10) + "：" + utf8::FullWidthDigits(seconds / 10) + utf8::FullWidthDigits(seconds % 10) + "．" +
           Digits(tenths % 10);
}

std::string FinishTimeText(long long tenths) {
    tenths = std::max(tenths, 0LL);
    char text[48];
    std::snprintf(text, sizeof text, "%lld:%02lld.%lld", tenths / 600, tenths % 600 / 10, tenths % 10);
    return text;
}

}  // namespace qr
