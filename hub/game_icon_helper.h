#pragma once
// The games' icons: textures by resource name through the loader "Icons". The loader belongs to
// the resource manager it was made with and is made anew when another manager takes over (a new
// runtime); otherwise it lives as long as the process. Main thread only.

#include <memory>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "framework/runtime/singleton.h"

namespace fw {
class ResLoader;
class ResMgr;
}

namespace hub {

class GameIconHelper : public fw::TSingleton<GameIconHelper> {
public:
    GameIconHelper();
    ~GameIconHelper() override;

    // A new sprite of the whole texture, pivot at the bottom-left corner; nullptr when the
    // resource is missing or no texture.
    engine::SpritePtr LoadIcon(std::string_view iconName);

private:
    fw::ResLoader& Loader();

    std::shared_ptr<fw::ResLoader> _res;
    engine::Ref<fw::ResMgr> m_Mgr;  // the manager _res's resources are registered with
};

}  // namespace hub
