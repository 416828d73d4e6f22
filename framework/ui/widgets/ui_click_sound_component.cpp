/*
 * Picks a sound name and passes it to the audio manager, logging an error when there is no name to
 * play.
 */
#include "framework/ui/widgets/ui_click_sound_component.h"

#include "engine/core/log.h"
#include "framework/audio/audio_mgr.h"

namespace fw {

const engine::TypeInfo& UIClickSoundComponent::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<UIClickSoundComponent>("UIClickSoundComponent", &engine::Behaviour::StaticType())
            .Field("soundName", &UIClickSoundComponent::soundName);
    return info;
}

void UIClickSoundComponent::PlaySound() {
    // The component's own name wins; the default is shared by all instances.
    const std::string& name = soundName.empty() ? defaultSoundName : soundName;
    if (name.empty()) {
        engine::log::Error("sound name is null!!!");
        return;
    }
    // Without an audio manager the call does nothing and logs nothing.
    if (AudioMgr* audio = AudioMgr::S()) audio->PlaySound(name, false, {}, -1);
}

}  // namespace fw
