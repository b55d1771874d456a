#pragma once
// The course sheet (picBACK, 950 x 254): the scrolling turf strip, the posts,
// signs, attendants and gate stall of the race view, the status-panel pieces,
// the parade's gauge panel, the progress bar and the two course maps.
#include <array>
#include <filesystem>
#include <vector>

#include "gfx/Font.h"
#include "gfx/Surface.h"
#include "presentation/CourseSheetLayout.h"
#include "util/Language.h"

namespace qr::assetgen {

struct CourseArt {
    Surface sheet;
    // Per venue, 320 x 80: true where the map's track band is drawn.
    std::array<std::vector<bool>, 2> mapTrack;
};


// The map's track for one venue, as segments on the 320 x 80 map: the same
// stretches along which the status panel moves the runner's marker.
struct MapSegment {
    int x1, y1, x2, y2;
};
std::vector<MapSegment> MapTrackSegments(int venue);
// Map x of the finishing line, on the home straight.
int MapFinishX(int venue);

// font may be null: the gauge panel is then drawn without its labels.
CourseArt BuildCourseArt(const std::filesystem::path& artDir, Font* font);

// The sheet with the gauge panel's labels in `language`: the parade's
// gauges are the only words drawn into it.
Surface CourseSheetTwin(const Surface& sheet, const std::filesystem::path& artDir, Font* font, Language language);

}  // namespace qr::assetgen
