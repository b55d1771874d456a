#pragma once
// Events a backend delivers, all ignored: a test's listener overrides only
// those it hears.
#include <string>

#include "platform/Platform.h"

namespace qr::test {

class QuietEvents : public PlatformEvents {
public:
    void OnKeyDown(int, int) override {}
    void OnKeyUp(int, int) override {}
    void OnMouseDown(MouseButton, Point) override {}
    void OnMouseUp(MouseButton, int, Point) override {}
    void OnMouseMove(Point) override {}
    void OnTextInput(const std::string&) override {}
    void OnPadButton(PadButton, bool) override {}
    void OnPadAxis(PadAxis, int) override {}
    void OnQuitRequest(QuitRequest) override {}
    void OnScriptClick(int) override {}
    int SceneForScript() const override { return 0; }
};

}  // namespace qr::test
