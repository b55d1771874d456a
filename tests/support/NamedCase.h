#pragma once
// A row of a table of cases prints as the words it is named by (its `what`),
// in the list of cases and in a failure's message, where GoogleTest would
// otherwise dump its bytes (and every suite's process would spend a part of
// its start doing so for each row of every table).
#include <ostream>
#include <string_view>

namespace qr::test {

template <typename Case>
    requires requires(const Case& c) { std::string_view(c.what); }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

}  // namespace qr::test
