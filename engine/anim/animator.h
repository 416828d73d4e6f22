#pragma once
// Animator: plays named clips (its states) on the objects below its own object. One state plays
// at a time; Play switches at once, CrossFade blends from the present pose over a time. A looping
// state wraps; a once state holds its last pose at its end and raises OnFinished once per play.
// Runs in Update on scaled time (or unscaled time when `unscaledTime`), times `speed`; a disabled
// animator holds its pose. The state's pose is written when Play is called and on every update.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/bound_clip.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"

namespace engine {

class Animator : public Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    Animator() : Behaviour(kHookUpdate) {}

    std::vector<AnimationClip> clips;  // the states, by name
    std::string defaultClip;           // played from its start whenever the animator is enabled; empty: none
    float speed = 1;                   // multiplies time; negative plays backwards
    bool unscaledTime = false;

    // Adds a state, replacing one of the same name.
    void AddClip(AnimationClip clip);
    bool HasClip(std::string_view name) const { return FindClip(clips, name) != nullptr; }
    // Seconds of the named clip; 0 when there is none.
    float ClipLength(std::string_view name) const;

    // Plays the named state from `normalizedTime` (0 = its start, 1 = its end). Unknown names are
    // refused with a warning and leave the present state playing.
    bool Play(std::string_view name, float normalizedTime = 0);
    // Plays the named state, blending from the present values of its properties over `seconds`.
    bool CrossFade(std::string_view name, float seconds, float normalizedTime = 0);
    // Ends the state where it stands (no OnFinished); the pose stays as it is.
    void Stop();

    // A state is advancing (a once state that reached its end is no longer playing).
    bool IsPlaying() const { return m_Playing; }
    bool IsPlaying(std::string_view name) const { return m_Playing && m_State == name; }
    // The present state's name (kept after a once state finished); empty before the first play.
    const std::string& CurrentStateName() const { return m_State; }
    // Seconds of the present state's clip, at speed 1; 0 without a state.
    float CurrentStateLength() const;
    // Seconds into the present state.
    float StateTime() const { return m_Time; }
    // StateTime / length: a looping state counts on past 1 (1.5 = halfway through its second pass);
    // a once state stops at 1.
    float NormalizedTime() const;

    // Advances by `seconds` of state time (before `speed`) and writes the pose; Update calls it.
    void Advance(float seconds);

    // Raised with the state's name when a once state reaches its end.
    ListenerList<const std::string&>& OnFinished() { return m_OnFinished; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool Begin(std::string_view name, float normalizedTime, float fadeSeconds);
    float Length() const { return m_Bound.Clip().Length(); }
    float SampleTime() const;

    BoundClip m_Bound;
    std::string m_State;
    float m_Time = 0;
    float m_FadeSeconds = 0;
    float m_FadeElapsed = 0;
    bool m_Playing = false;
    ListenerList<const std::string&> m_OnFinished;
};

}  // namespace engine
