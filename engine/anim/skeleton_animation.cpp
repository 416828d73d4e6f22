/*
 * Plays keyframed clips on numbered tracks over the owner's parts and shows or hides parts by
 * skin. SetAnimation starts an entry through BeginEntry, which binds the clip, saves values not
 * seen before in m_Setup and writes the pose at 0. AddAnimation queues entries behind it. Advance
 * then moves each active track's clock, starts a queued entry that is due, writes the pose and,
 * after all tracks, raises the completions. m_Setup outlives the tracks, which is what lets
 * Initialize put the old values back.
 */
#include "engine/anim/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"

namespace engine {

const FieldTable<SkeletonSkin>& SkeletonSkin::Fields() {
    static const FieldTable<SkeletonSkin> table =
        FieldTable<SkeletonSkin>().Field("name", &SkeletonSkin::name).Field("parts", &SkeletonSkin::parts);
    return table;
}

const TypeInfo& SkeletonAnimation::StaticType() {
    static const TypeInfo info = TypeInfo::Make<SkeletonAnimation>("SkeletonAnimation", &Behaviour::StaticType())
                                     .Field("animations", &SkeletonAnimation::animations)
                                     .Field("skins", &SkeletonAnimation::skins)
                                     .Field("initialSkin", &SkeletonAnimation::initialSkin)
                                     .Field("initialAnimation", &SkeletonAnimation::initialAnimation)
                                     .Field("initialLoop", &SkeletonAnimation::initialLoop)
                                     .Field("timeScale", &SkeletonAnimation::timeScale)
                                     .Field("unscaledTime", &SkeletonAnimation::unscaledTime);
    return info;
}

float SkeletonAnimation::AnimationLength(std::string_view name) const {
    const AnimationClip* c = FindClip(animations, name);
    return c ? c->Length() : 0;
}

SkeletonAnimation::Track* SkeletonAnimation::GetTrack(int track) {
    if (track < 0 || track >= static_cast<int>(m_Tracks.size())) return nullptr;
    return &m_Tracks[static_cast<std::size_t>(track)];
}

void SkeletonAnimation::BeginEntry(Track& t, const AnimationClip& clip, bool loop) {
    t.bound.Bind(clip, Owner(), "SkeletonAnimation");
    t.name = clip.name;
    t.loop = loop;
    t.active = true;
    t.completed = false;
    t.time = 0;
    // Values the skeleton has not written before are part of the setup pose.
    for (const BoundClip::Channel& c : t.bound.Channels()) {
        std::string key = c.path + '\n' + t.bound.Clip().tracks[c.track].property;
        const bool known = std::any_of(m_Setup.begin(), m_Setup.end(), [&](const SetupValue& s) { return s.key == key; });
        // The value must be read before the Apply below overwrites it with the clip's pose at 0. A
        // known key keeps its first value, since the property may by now hold what an earlier clip
        // wrote.
        if (!known && c.access.IsAlive()) m_Setup.push_back({std::move(key), c.access, c.access.get()});
    }
    Apply(t);
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationClip* clip = FindClip(animations, name);
    // Checked before the track is touched, so a refused call leaves the current entry and its
    // queue running.
    if (!clip || track < 0) {
        log::Warning("SkeletonAnimation on {}: no animation \"{}\" (track {})", Owner().Path(), name, track);
        return false;
    }
    if (track >= static_cast<int>(m_Tracks.size())) m_Tracks.resize(static_cast<std::size_t>(track) + 1);
    Track& t = m_Tracks[static_cast<std::size_t>(track)];
    t.queue.clear();
    BeginEntry(t, *clip, loop);
    return true;
}

float SkeletonAnimation::StartTime(const Track& t, const Entry& e) const {
    if (e.delay > 0) return e.delay;
    const float length = t.bound.Clip().Length();
    float end = length;
    // Rounds up to the end of the pass in progress: a loop of length 2 at time 4.5 gives
    // ceil(2.25) * 2 = 6, and a delay of -0.5 then makes the start 5.5. At time 0 the ceil gives
    // 0, so max picks the first pass end.
    if (t.loop && length > 0) end = std::max(length, std::ceil(t.time / length) * length);
    return std::max(0.0f, end + e.delay);
}

bool SkeletonAnimation::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    Track* t = GetTrack(track);
    if (!t || !t->active) return SetAnimation(track, name, loop);
    if (!HasAnimation(name)) {
        log::Warning("SkeletonAnimation on {}: no animation \"{}\" (track {})", Owner().Path(), name, track);
        return false;
    }
    Entry e{std::string(name), loop, delay, -1};
    // Only the head of the queue gets a start time, because it depends on the entry playing before
    // it; Advance sets the next one when it moves to the front.
    if (t->queue.empty()) e.startAt = StartTime(*t, e);
    t->queue.push_back(std::move(e));
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    if (Track* t = GetTrack(track)) *t = Track{};
}

void SkeletonAnimation::ClearTracks() { m_Tracks.clear(); }

bool SkeletonAnimation::SetSkin(std::string_view name) {
    const bool known = std::any_of(skins.begin(), skins.end(), [&](const SkeletonSkin& s) { return s.name == name; });
    if (!known) {
        log::Warning("SkeletonAnimation on {}: no skin \"{}\"", Owner().Path(), name);
        return false;
    }
    initialSkin = std::string(name);
    ApplySkin();
    return true;
}

void SkeletonAnimation::ApplySkin() {
    const SkeletonSkin* shown = nullptr;
    for (const SkeletonSkin& s : skins) {
        if (s.name == initialSkin) shown = &s;
    }
    if (!shown) return;
    // Hiding comes first so that shared parts end up visible: with skins {body, hat} and {body,
    // cap}, showing the second turns off body and hat, then turns on body and cap.
    for (const SkeletonSkin& s : skins) {
        if (&s == shown) continue;
        for (const std::string& part : s.parts) {
            if (SceneObject* o = Owner().Find(part)) o->SetActive(false);
        }
    }
    for (const std::string& part : shown->parts) {
        if (SceneObject* o = Owner().Find(part)) {
            o->SetActive(true);
        } else {
            log::Warning("SkeletonAnimation on {}: skin \"{}\" names no part \"{}\"", Owner().Path(), shown->name, part);
        }
    }
}

void SkeletonAnimation::Initialize() {
    ClearTracks();
    for (const SetupValue& s : m_Setup) {
        if (s.access.IsAlive()) s.access.set(s.value);
    }
    // The skin follows the restored values because these can include active flags, which would
    // otherwise undo its choice of parts. The initial animation comes last and writes over both.
    ApplySkin();
    if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, initialLoop);
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    if (track < 0 || track >= static_cast<int>(m_Tracks.size())) return {};
    const Track& t = m_Tracks[static_cast<std::size_t>(track)];
    return t.active ? t.name : std::string();
}

float SkeletonAnimation::TrackTime(int track) const {
    if (track < 0 || track >= static_cast<int>(m_Tracks.size())) return 0;
    return m_Tracks[static_cast<std::size_t>(track)].time;
}

void SkeletonAnimation::Apply(Track& t) const {
    const float length = t.bound.Clip().Length();
    // With length 2, time 3 samples the last pose at 2, or 1 when looping; a loop at exactly 2
    // samples 0. Zero length skips fmod, which would give NaN.
    float at = std::min(t.time, length);
    if (t.loop && length > 0) at = std::fmod(t.time, length);
    t.bound.Apply(at);
}

void SkeletonAnimation::Advance(float seconds) {
    const float dt = std::max(0.0f, seconds * timeScale);
    // Raised only after the loop, since a listener may call SetAnimation or ClearTracks and so
    // move or destroy the Track that t refers to. The names are copies for the same reason.
    std::vector<std::pair<int, std::string>> completed;
    for (std::size_t i = 0; i < m_Tracks.size(); ++i) {
        Track& t = m_Tracks[i];
        if (!t.active) continue;
        const float before = t.time;
        t.time += dt;
        const float length = t.bound.Clip().Length();
        if (t.loop && length > 0) {
            // Counts the pass ends crossed in this step: length 2, going from 3.5 to 6.5, gives 3
            // - 1 = 2 completions. The cap below bounds the list for very short loops.
            const auto passes = static_cast<long long>(std::floor(t.time / length)) -
                                static_cast<long long>(std::floor(before / length));
            for (long long p = 0; p < std::min(passes, 1000LL); ++p) completed.emplace_back(static_cast<int>(i), t.name);
        } else if (!t.completed && t.time >= length) {
            t.completed = true;
            completed.emplace_back(static_cast<int>(i), t.name);
        }
        if (!t.queue.empty() && t.time >= t.queue.front().startAt) {
            Entry next = std::move(t.queue.front());
            t.queue.pop_front();
            // Time past the start carries over, so a start of 1.0 reached at 1.2 puts the next
            // entry at 0.2.
            const float overshoot = t.time - next.startAt;
            if (const AnimationClip* clip = FindClip(animations, next.name)) {
                std::deque<Entry> rest = std::move(t.queue);
                BeginEntry(t, *clip, next.loop);
                t.queue = std::move(rest);
                t.time = overshoot;
                // Needs the new clip and time in place, as StartTime reads both.
                if (!t.queue.empty()) t.queue.front().startAt = StartTime(t, t.queue.front());
            }
        }
        Apply(t);
    }
    if (completed.empty()) return;
    // A listener may destroy this component, after which m_OnComplete must not be touched.
    const Ref<SkeletonAnimation> self(this);
    for (const auto& [track, name] : completed) {
        m_OnComplete.Invoke(track, name);
        if (!self) return;
    }
}

void SkeletonAnimation::Awake() {
    ApplySkin();
    if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, initialLoop);
}

void SkeletonAnimation::Update() { Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace engine
