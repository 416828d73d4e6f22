#pragma once
// Timeline: a director that plays scripted tracks against one clock — activation tracks (an object
// is active while the playhead lies inside one of its clips), keyframe tracks on objects below the
// timeline's object (the clip track form of animation_clip.h), named signals and code callbacks
// at given times. Times are seconds from the start.
//
// Play starts from the beginning. At the end: wrap None stops the timeline (the last pose stays)
// and raises OnStopped once; Hold keeps playing at the end; Loop starts over. Stop raises
// OnStopped too, once, if the timeline was playing or paused. Disabling the component pauses it;
// enabling it resumes, or with playOnAwake starts over. Runs in Update on scaled time (or
// unscaled time when `unscaledTime`).
//
// Signals and callbacks fire when the playhead passes their time, in time order (those at 0 on the
// first update after Play). A callback may Stop, Play or destroy the timeline: the rest of that
// update is then dropped.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/bound_clip.h"
#include "engine/anim/enum_codec.h"
#include "engine/core/component.h"
#include "engine/core/field_record.h"
#include "engine/core/listener_list.h"

namespace engine {

enum class TimelineWrap { None, Hold, Loop };
inline constexpr std::array<std::string_view, 3> kTimelineWrapNames{"none", "hold", "loop"};
template <>
struct FieldCodec<TimelineWrap> : NamedEnumCodec<TimelineWrap, kTimelineWrapNames> {};

enum class TimelineState { Stopped, Playing, Paused };

struct ActivationClip {
    float start = 0;  // seconds
    float end = 0;    // seconds; active for start <= time < end
    static const FieldTable<ActivationClip>& Fields();
};

struct ActivationTrack {
    std::string path;  // below the timeline's object
    std::vector<ActivationClip> clips;
    static const FieldTable<ActivationTrack>& Fields();
};

struct TimelineSignal {
    float time = 0;
    std::string name;
    static const FieldTable<TimelineSignal>& Fields();
};

class Timeline : public Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    Timeline() : Behaviour(kHookUpdate) {}

    float duration = 0;  // seconds; 0 or less: the latest time of any track, signal or callback
    TimelineWrap wrapMode = TimelineWrap::None;
    bool playOnAwake = true;
    bool unscaledTime = false;
    std::vector<ActivationTrack> activationTracks;
    std::vector<ClipTrack> animationTracks;
    std::vector<TimelineSignal> signals;

    // Tracks made in code.
    Timeline& AddActivation(std::string path, float start, float end);
    Timeline& AddTrack(std::string path, std::string property, std::vector<Keyframe> keys,
                       Interpolation interpolation = Interpolation::Linear);
    Timeline& AddSignal(float time, std::string name);
    // Calls `callback` when the playhead passes `time`, on every pass. The callback is code only
    // (not copied, not in templates); it runs while the timeline lives.
    Timeline& AddCallback(float time, std::function<void()> callback);

    // Starts from the beginning (also when playing) and writes the pose at 0.
    void Play();
    void Pause();
    void Resume();
    // Stops where it stands; raises OnStopped once if it was playing or paused.
    void Stop();

    TimelineState State() const { return m_State; }
    bool IsPlaying() const { return m_State == TimelineState::Playing; }
    float Time() const { return m_Time; }
    // Moves the playhead (clamped to 0..Duration) and writes the pose there; no signals fire.
    void SetTime(float seconds);
    float Duration() const;

    // Advances by `seconds` while playing; Update calls it.
    void Advance(float seconds);

    ListenerList<Timeline&>& OnStopped() { return m_OnStopped; }
    ListenerList<const std::string&>& OnSignal() { return m_OnSignal; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Callback {
        float time;
        std::function<void()> fn;
    };
    struct Cue {
        float time;
        std::string signal;        // a signal's name, or
        std::function<void()> fn;  // a callback
    };
    void Bind();
    void Evaluate();
    // Fires the cues with from < time <= to (from < 0 takes those at 0); false when a cue stopped,
    // restarted or destroyed the timeline.
    bool FireCues(float from, float to);
    void Finish();

    std::vector<Callback> m_Callbacks;
    BoundClip m_Bound;
    std::vector<Ref<SceneObject>> m_Activated;  // the object of each activation track, bound on Play
    TimelineState m_State = TimelineState::Stopped;
    float m_Time = 0;
    float m_FiredUpTo = -1;  // the cues up to this time have fired in this pass; -1: none yet
    bool m_PausedByDisable = false;
    std::uint64_t m_Generation = 0;  // changes on Play and Stop, so cue walks can tell
    ListenerList<Timeline&> m_OnStopped;
    ListenerList<const std::string&> m_OnSignal;
};

}  // namespace engine
