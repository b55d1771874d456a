#pragma once
#include <gtest/gtest.h>

#include "presentation/Sheets.h"
#include "season/Career.h"
#include "season/Rosters.h"
#include "support/GameFixture.h"

namespace qr::test {

// The real game in a new career's first week (the first crop, the rosters,
// the sheets loaded), for the records screens.
class RecordScreens : public GameFixture {
protected:
    RecordScreens() {
        LoadSheets(*game);
        FillRosters(game->world);
        Rng rng(5);
        StartNewGame(game->world, rng, kLevelEasy, "ＹＯＵ");
    }

    // Presses and releases a visible, enabled button, as the player would.
    void Click(int index) {
        ASSERT_TRUE(game->buttons.IsClickable(index)) << "button " << index << " in scene " << int(game->sceneCode);
        game->OnScriptClick(index);
    }
    bool Shown(int index) const { return game->buttons.Get(index).visible; }
    bool Enabled(int index) const { return game->buttons.IsClickable(index); }

    HorseRecord& Horse(int index) { return game->world.horses[static_cast<size_t>(index)]; }
};

}  // namespace qr::test
