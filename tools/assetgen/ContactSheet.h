#pragma once
#include "Assets.h"
#include "gfx/Surface.h"

namespace qr::assetgen {

// One picture for judging the art as a player sees it: every sheet, every
// coat and rider drawing enlarged, a composed field of sixteen runners in
// different silks, a race strip with the field on it, and the screens.
Surface BuildContactSheet(const Pictures& pictures);

}  // namespace qr::assetgen
