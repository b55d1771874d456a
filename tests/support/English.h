#pragma once
// The game in English for the length of a scope, from the catalogue the build
// compiled; Japanese, the game's own, again afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "util/Language.h"

namespace qr::test {

#ifdef QR_BUILD_DIR
class EnglishScope {
public:
    EnglishScope() : switched_(SetLanguage(Language::English, std::filesystem::path(QR_BUILD_DIR) / "locale")) {
        EXPECT_TRUE(switched_) << "the build compiled no English catalogue";
    }
    ~EnglishScope() { SetLanguage(Language::Japanese, {}); }
    EnglishScope(const EnglishScope&) = delete;
    EnglishScope& operator=(const EnglishScope&) = delete;

    bool Switched() const { return switched_; }

private:
    bool switched_;
};
#endif

}  // namespace qr::test
