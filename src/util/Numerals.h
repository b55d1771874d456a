#pragma once
// Numbers, places and months as the current language writes them: Japanese
// in full-width digits, English in ASCII digits and words.
#include <string>

namespace qr {

// "１２" in Japanese, "12" in English; a negative number as its digits with "-".
std::string Digits(long long value);

// An English place: "1st", "2nd", "3rd", "4th", "11th", "21st".
std::string EnglishOrdinal(long long place);

// The month 1..12 for a date's month place: its number in Japanese ("4" of
// "4月"), its name in English ("April").
std::string MonthWord(int month);
// The same, its name cut to three letters in English ("Apr"), for the
// tight places: the week's title, a past race's date.
std::string ShortMonthWord(int month);

// Prize money counted in units of ten thousand yen: "1234" (read before "万円")
// in Japanese, the yen themselves in English: "12,340,000".
std::string MoneyText(long long tenThousands);

// A finishing time from tenths of a second: "１：３５．２" in Japanese, "1:35.2"
// in English; a negative time is shown as none.
std::string RaceTimeText(long long tenths);
// The same time in half-width digits in either language ("1:35.2"), as the
// horse information's race lines show it.
std::string FinishTimeText(long long tenths);

}  // namespace qr
