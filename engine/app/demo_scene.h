#pragma once
// The demo scene the program shows until the hub provides its loader: a camera, a few sprites
// drawn by code, a line, a glyph and a button that changes colour when tapped. Also the stand-in
// pointer handling it needs until the UI's event system lands: TapTarget marks a sprite that
// reacts to taps, SpriteTapRouter delivers pointer events to the topmost one.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/input_sink.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;

// Colours of the demo at known places (tests read the screenshot there).
namespace demo {
constexpr Color32 kBackground{20, 24, 36, 255};
constexpr Color32 kPanel{40, 120, 200, 255};
constexpr Color32 kSun{230, 60, 60, 255};
constexpr Color32 kButton{60, 180, 90, 255};
constexpr Color32 kButtonPressed{240, 150, 40, 255};
// Reference-screen points (1080x1920, origin top-left) where those colours show.
constexpr Vector2 kPanelPoint{540, 1060};
constexpr Vector2 kSunPoint{240, 210};
constexpr Vector2 kButtonPoint{540, 1610};
constexpr Vector2 kBackgroundPoint{60, 1880};
}  // namespace demo

// Builds the demo scene (a root "DemoLoader" whose loader component makes the rest).
void CreateDemoScene();

// A sprite that reacts to taps: onClick runs on a release over it after a press on it.
class TapTarget : public Behaviour {
public:
    TapTarget() : Behaviour(kHookNone) {}
    std::function<void()> onClick;
    // The enabled targets of the current runtime.
    static const std::vector<TapTarget*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Routes pointer events to the topmost TapTarget under the pointer (by the cameras' view and the
// sprites' draw order). Sets itself as the InputHub's sink while enabled.
class SpriteTapRouter : public Behaviour, public InputSink {
public:
    SpriteTapRouter() : Behaviour(kHookNone) {}
    void OnPointer(const PointerEvent& event) override;
    void OnScroll(Vector2, Vector2) override {}
    void OnKey(const KeyEvent&) override {}
    void OnTextInput(const std::string&) override {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    TapTarget* HitTest(Vector2 screen) const;
    Ref<TapTarget> m_Pressed;
};

// Where a node shows on screen: the centre of its sprite (or its position) seen by the
// highest-depth camera that sees its layer. The default InputHub locator.
std::optional<Vector2> LocateNodeOnScreen(const SceneObject& node);

}  // namespace engine
