/*
 * Plays one named clip at a time by moving a state time forward and writing the pose for it. Play
 * and CrossFade both go through Begin, which binds a copy of the clip to the owner's objects;
 * after that, Update calls Advance, which moves the time, settles the end and any fade, and
 * applies the pose through the bound clip.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/time/time.h"

namespace engine {

const TypeInfo& Animator::StaticType() {
    static const TypeInfo info = TypeInfo::Make<Animator>("Animator", &Behaviour::StaticType())
                                     .Field("clips", &Animator::clips)
                                     .Field("defaultClip", &Animator::defaultClip)
                                     .Field("speed", &Animator::speed)
                                     .Field("unscaledTime", &Animator::unscaledTime);
    return info;
}

// Replacing a clip doesn't touch the state being played, which runs on its own bound copy until it
// is played again.
void Animator::AddClip(AnimationClip clip) {
    for (AnimationClip& c : clips) {
        if (c.name == clip.name) {
            c = std::move(clip);
            return;
        }
    }
    clips.push_back(std::move(clip));
}

float Animator::ClipLength(std::string_view name) const {
    const AnimationClip* c = FindClip(clips, name);
    return c ? c->Length() : 0;
}

float Animator::CurrentStateLength() const { return m_Bound.IsBound() ? Length() : 0; }

// A bound state of zero length counts as being at its end and gives 1; without a state the result
// is 0.
float Animator::NormalizedTime() const {
    const float length = CurrentStateLength();
    return length > 0 ? m_Time / length : (m_Bound.IsBound() ? 1.0f : 0.0f);
}

bool Animator::Play(std::string_view name, float normalizedTime) { return Begin(name, normalizedTime, 0); }

bool Animator::CrossFade(std::string_view name, float seconds, float normalizedTime) {
    return Begin(name, normalizedTime, std::max(0.0f, seconds));
}

bool Animator::Begin(std::string_view name, float normalizedTime, float fadeSeconds) {
    const AnimationClip* clip = FindClip(clips, name);
    if (!clip) {
        log::Warning("Animator on {}: no state \"{}\"", Owner().Path(), name);
        return false;
    }
    // Binding comes first because Length reads the bound clip: a start of 0.5 in a clip of 2
    // seconds then gives a time of 1.
    m_Bound.Bind(*clip, Owner(), "Animator");
    m_State = clip->name;
    m_Time = std::max(0.0f, normalizedTime) * Length();
    m_Playing = true;
    m_FadeSeconds = fadeSeconds;
    m_FadeElapsed = 0;
    // A fade only records the present values here; its first pose is written by the next Advance.
    if (fadeSeconds > 0) {
        m_Bound.CaptureBlendStart();
    } else {
        m_Bound.Apply(SampleTime());
    }
    return true;
}

void Animator::Stop() {
    m_Playing = false;
    m_FadeSeconds = 0;
}

float Animator::SampleTime() const {
    const float length = Length();
    if (length <= 0) return 0;
    if (m_Bound.Clip().loop) {
        // fmod keeps the sign of the time, so backwards play needs the shift: with a length of 2,
        // -0.5 becomes 1.5.
        const float t = std::fmod(m_Time, length);
        return t < 0 ? t + length : t;
    }
    return std::clamp(m_Time, 0.0f, length);
}

void Animator::Advance(float seconds) {
    if (!m_Playing) return;
    m_Time += seconds * speed;
    const float length = Length();
    bool finished = false;
    // Which end finishes a once state depends on the direction of play: the length going forwards,
    // 0 going backwards.
    if (!m_Bound.Clip().loop && (speed >= 0 ? m_Time >= length : m_Time <= 0)) {
        m_Time = std::clamp(m_Time, 0.0f, length);
        finished = true;
    }
    if (m_FadeSeconds > 0) {
        // The fade ignores speed and direction: 0.1 seconds into a fade of 0.4 gives a weight of
        // 0.25.
        m_FadeElapsed += std::fabs(seconds);
        if (m_FadeElapsed >= m_FadeSeconds) {
            m_FadeSeconds = 0;
        }
    }
    if (m_FadeSeconds > 0) {
        m_Bound.ApplyBlended(SampleTime(), m_FadeElapsed / m_FadeSeconds);
    } else {
        m_Bound.Apply(SampleTime());
    }
    if (finished) {
        // Cleared before the listeners run, so a state that one of them starts stays playing.
        m_Playing = false;
        const std::string state = m_State;  // a listener may play another state
        m_OnFinished.Invoke(state);
    }
}

void Animator::OnEnable() {
    if (!defaultClip.empty()) Play(defaultClip);
}

void Animator::Update() { Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace engine
