#pragma once
// Numbers, places and months as the current language writes them: Japanese
// in full-width digits, English in ASCII digits and words.
#include <string>

namespace qr {

// "１２" in Japanese, "12" in English; a negative number as its digits with "-".
std::string Digits(long long value);

// An English place: "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string EnglishOrdinal(long long place);

// The month 1..12 for a date's month place: its digits in Japanese
// ("４" of "４月"), its name in English ("April").
std::string MonthWord(int month);

// A finishing time from tenths of a second: "１：３５．２" in Japanese, "1:35.2"
// in English; a negative time is shown as none.
std::string RaceTimeText(long long tenths);

}  // namespace qr
