#pragma once
// Switches the game's language for one scope, with the catalogues the build
// compiled, and back to Japanese at its end.
#include <gtest/gtest.h>

#include "util/Language.h"

namespace qr::test {

class InLanguage {
public:
    explicit InLanguage(Language language) {
        EXPECT_TRUE(SetLanguage(language, QR_BUILD_DIR "/locale")) << "the build's catalogues are missing";
    }
    ~InLanguage() { SetLanguage(Language::Japanese, {}); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

}  // namespace qr::test
