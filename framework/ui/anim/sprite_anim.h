#pragma once
// Frame animation of a sprite renderer: the named sprites are loaded through one resource loader
// and shown in turn, one every m_Duration scaled seconds, for ever. The index starts at 0 and
// advances before each frame is shown, so the first frame is the second sprite.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace fw {

class ResLoader;

class SpriteAnim : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()
public:
    SpriteAnim() : engine::Behaviour(engine::kHookNone) {}

    // The renderer; the one on this object when unset.
    engine::Ref<engine::SpriteRenderer> m_TargetImage;
    float m_Duration = 1;

    const std::vector<std::string>& spriteNames() const { return m_SpritesNames; }
    // Restarts the animation with these sprites.
    void spriteNames(std::vector<std::string> names);
    // Releases what it holds (loader and timer); with a renderer and names, loads the sprites,
    // shows the next frame at once and posts a repeating timer for the following ones.
    void UpdateSprites();
    int currentIndex() const { return m_CurrentIndex; }

protected:
    void Awake() override;
    // Releases the loader and the timer, except while the application quits.
    void OnDestroy() override;

private:
    void Release();
    void NextFrame();
    std::vector<std::string> SpritesNamesField() const { return m_SpritesNames; }

    std::vector<std::string> m_SpritesNames;
    std::vector<engine::SpritePtr> m_SpritesArray;
    int m_TimerID = -1;
    int m_CurrentIndex = 0;
    std::shared_ptr<ResLoader> m_ResLoader;
};

}  // namespace fw
