#include "presentation/Sheets.h"

#include "frame/Game.h"

namespace qr {

void LoadSheets(Game& /*game*/) {}

}  // namespace qr
