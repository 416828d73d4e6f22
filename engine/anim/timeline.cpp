/*
 * Drives object activation, keyframes and timed cues from one playhead, m_Time. Play binds the
 * tracks to objects and rewinds; Advance then moves the playhead, has Evaluate write the state at
 * that time, and has FireCues run the signals and callbacks passed since m_FiredUpTo. Cues run
 * outside code that may stop, restart or destroy the timeline, so FireCues reports whether its
 * caller may go on. m_Generation changes on each Play and Finish to make a restart visible.
 */
#include "engine/anim/timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"

namespace engine {

const FieldTable<ActivationClip>& ActivationClip::Fields() {
    static const FieldTable<ActivationClip> table =
        FieldTable<ActivationClip>().Field("start", &ActivationClip::start).Field("end", &ActivationClip::end);
    return table;
}

const FieldTable<ActivationTrack>& ActivationTrack::Fields() {
    static const FieldTable<ActivationTrack> table =
        FieldTable<ActivationTrack>().Field("path", &ActivationTrack::path).Field("clips", &ActivationTrack::clips);
    return table;
}

const FieldTable<TimelineSignal>& TimelineSignal::Fields() {
    static const FieldTable<TimelineSignal> table =
        FieldTable<TimelineSignal>().Field("time", &TimelineSignal::time).Field("name", &TimelineSignal::name);
    return table;
}

const TypeInfo& Timeline::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Timeline>("Timeline", &Behaviour::StaticType())
                                     .Field("duration", &Timeline::duration)
                                     .Field("wrapMode", &Timeline::wrapMode)
                                     .Field("playOnAwake", &Timeline::playOnAwake)
                                     .Field("unscaledTime", &Timeline::unscaledTime)
                                     .Field("activationTracks", &Timeline::activationTracks)
                                     .Field("animationTracks", &Timeline::animationTracks)
                                     .Field("signals", &Timeline::signals);
    return info;
}

Timeline& Timeline::AddActivation(std::string path, float start, float end) {
    for (ActivationTrack& t : activationTracks) {
        // One track per path matters because Evaluate sets the active flag track by track: a
        // second track for the same object would switch it off outside its own clips.
        if (t.path == path) {
            t.clips.push_back({start, end});
            return *this;
        }
    }
    activationTracks.push_back({std::move(path), {{start, end}}});
    return *this;
}

Timeline& Timeline::AddTrack(std::string path, std::string property, std::vector<Keyframe> keys,
                             Interpolation interpolation) {
    SortKeys(keys);
    animationTracks.push_back({std::move(path), std::move(property), interpolation, std::move(keys)});
    return *this;
}

Timeline& Timeline::AddSignal(float time, std::string name) {
    signals.push_back({time, std::move(name)});
    return *this;
}

Timeline& Timeline::AddCallback(float time, std::function<void()> callback) {
    m_Callbacks.push_back({time, std::move(callback)});
    return *this;
}

float Timeline::Duration() const {
    if (duration > 0) return duration;
    // Starting from 0 keeps the result from being negative, which SetTime needs for its clamp. A
    // clip ending at 2 and a key at 3.5 give 3.5.
    float end = 0;
    for (const ActivationTrack& t : activationTracks) {
        for (const ActivationClip& c : t.clips) end = std::max(end, c.end);
    }
    for (const ClipTrack& t : animationTracks) {
        for (const Keyframe& k : t.keys) end = std::max(end, k.time);
    }
    for (const TimelineSignal& s : signals) end = std::max(end, s.time);
    for (const Callback& c : m_Callbacks) end = std::max(end, c.time);
    return end;
}

void Timeline::Bind() {
    AnimationClip clip;
    clip.name = "timeline";
    clip.tracks = animationTracks;
    m_Bound.Bind(clip, Owner(), "Timeline");
    m_Activated.clear();
    for (const ActivationTrack& t : activationTracks) {
        SceneObject* o = Owner().Find(t.path);
        if (!o) log::Warning("Timeline on {}: no object \"{}\" to activate", Owner().Path(), t.path);
        // A missing object still takes a slot, so that m_Activated and activationTracks share
        // their indexes.
        m_Activated.emplace_back(o);
    }
}

void Timeline::Evaluate() {
    // A track added since the last Bind has no slot yet and is left out until the next Play.
    const std::size_t n = std::min(m_Activated.size(), activationTracks.size());
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject* o = m_Activated[i].Get();
        if (!o) continue;
        bool active = false;
        // The end is exclusive, so clips 1 to 2 and 2 to 3 meet without a gap or overlap. A clip
        // ending exactly at the duration is already over when the playhead rests there.
        for (const ActivationClip& c : activationTracks[i].clips) active = active || (m_Time >= c.start && m_Time < c.end);
        if (o->ActiveSelf() != active) o->SetActive(active);
    }
    m_Bound.Apply(m_Time);
}

bool Timeline::FireCues(float from, float to) {
    // Set before any cue runs, so a cue that calls Play or SetTime keeps the value they store.
    m_FiredUpTo = to;
    std::vector<Cue> due;
    // The lower bound is exclusive so that no cue fires twice: a step from 1.0 to 1.5 fires a cue
    // at 1.5, and the next step starts after it. A negative from includes time 0.
    auto isDue = [from, to](float t) { return (from < 0 ? t >= 0 : t > from) && t <= to; };
    for (const TimelineSignal& s : signals) {
        if (isDue(s.time)) due.push_back({s.time, s.name, nullptr});
    }
    for (const Callback& c : m_Callbacks) {
        if (isDue(c.time)) due.push_back({c.time, {}, c.fn});
    }
    if (due.empty()) return true;
    // At equal times signals come before callbacks, each in the order they were added.
    std::stable_sort(due.begin(), due.end(), [](const Cue& a, const Cue& b) { return a.time < b.time; });
    const Ref<Timeline> self(this);
    // Stop followed by Play inside a cue leaves the state at Playing, so only the changed
    // generation shows it. A cue that merely pauses does not end the walk.
    const std::uint64_t generation = m_Generation;
    for (const Cue& cue : due) {
        if (cue.fn) {
            cue.fn();
        } else {
            m_OnSignal.Invoke(cue.signal);
        }
        if (!self || m_Generation != generation || m_State == TimelineState::Stopped) return false;
    }
    return true;
}

void Timeline::Advance(float seconds) {
    if (m_State != TimelineState::Playing) return;
    const float end = Duration();
    float from = m_FiredUpTo;
    m_Time += std::max(0.0f, seconds);
    if (m_Time < end) {
        Evaluate();
        FireCues(from, m_Time);
        return;
    }
    switch (wrapMode) {
        case TimelineWrap::None:
            m_Time = end;
            Evaluate();
            // Finish is skipped when a cue already stopped or restarted the timeline, or OnStopped
            // would be raised twice or the new run ended.
            if (FireCues(from, end)) Finish();
            return;
        case TimelineWrap::Hold:
            // The state stays Playing, but later steps run from end to end, a range that holds no
            // cues.
            m_Time = end;
            Evaluate();
            FireCues(from, end);
            return;
        case TimelineWrap::Loop:
            if (end <= 0) {
                m_Time = 0;
                Evaluate();
                FireCues(from, 0);
                return;
            }
            // Each pass that ends in this step fires its remaining cues; many passes in one step
            // (a very short loop) count as one.
            if (!FireCues(from, end)) return;
            // With duration 2, a step from 1.5 to 2.5 first fires the cues after 1.5 up to 2, then
            // continues at 0.5 and fires those from 0 to 0.5.
            m_Time = std::fmod(m_Time - end, end);
            Evaluate();
            FireCues(-1, m_Time);
            return;
    }
}

void Timeline::Finish() {
    m_State = TimelineState::Stopped;
    ++m_Generation;
    // Comes last because a listener may call Play or destroy the timeline.
    m_OnStopped.Invoke(*this);
}

void Timeline::Play() {
    Bind();
    m_State = TimelineState::Playing;
    m_Time = 0;
    m_FiredUpTo = -1;
    m_PausedByDisable = false;
    ++m_Generation;
    Evaluate();
}

void Timeline::Pause() {
    if (m_State == TimelineState::Playing) m_State = TimelineState::Paused;
}

void Timeline::Resume() {
    if (m_State == TimelineState::Paused) m_State = TimelineState::Playing;
}

void Timeline::Stop() {
    if (m_State == TimelineState::Stopped) return;
    m_PausedByDisable = false;
    Finish();
}

void Timeline::SetTime(float seconds) {
    if (!m_Bound.IsBound()) Bind();
    m_Time = std::clamp(seconds, 0.0f, Duration());
    // Cues up to the new time count as fired, while moving back from 3 to 1 lets those after 1
    // fire again.
    m_FiredUpTo = m_Time;
    Evaluate();
}

void Timeline::OnEnable() {
    if (playOnAwake) {
        Play();
    } else if (m_PausedByDisable) {
        m_PausedByDisable = false;
        Resume();
    }
}

void Timeline::OnDisable() {
    if (m_State == TimelineState::Playing) {
        Pause();
        // Set only when it was playing, so a timeline paused by code stays paused when enabled
        // again.
        m_PausedByDisable = true;
    }
}

void Timeline::Update() { Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace engine
