#pragma once
// DebugTextOverlay: a block of text drawn above everything else, for the debug tools: a
// screen-overlay canvas at the top sorting order holding one text, placed by a screen rect
// measured from the top-left corner in pixels. The overlay owns its scene object (a root of the
// current scene, kept across scenes) and destroys it with itself.
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace fw {

class DebugTextOverlay {
public:
    static constexpr int kTopSortingOrder = 32767;

    DebugTextOverlay(const std::string& name, engine::Rect fromTopLeft, engine::Color colour, int fontSize);
    ~DebugTextOverlay();
    DebugTextOverlay(const DebugTextOverlay&) = delete;
    DebugTextOverlay& operator=(const DebugTextOverlay&) = delete;

    void SetText(const std::string& text);
    // Shown or hidden as a whole.
    void SetVisible(bool visible);
    // nullptr once the scene let go of the object.
    engine::Text* text() const { return m_Text.Get(); }

private:
    engine::Ref<engine::SceneObject> m_Root;
    engine::Ref<engine::Text> m_Text;
};

}  // namespace fw
