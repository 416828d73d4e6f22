#pragma once
// SkeletonAnimation: the stand-in of a 2D skeletal animation runtime. The "skeleton" is the tree of
// sprite parts below the component's object; an animation is an AnimationClip of keyframed part
// transforms, colours and active flags; a skin is the set of parts it shows (parts named by other
// skins are hidden). Animations play on numbered tracks; higher tracks are written after lower
// ones, so they win where both animate a value.
//
// A track plays one entry at a time, with entries queued behind it (AddAnimation). A non-looping
// entry holds its last pose after its end and raises OnComplete once; a looping entry raises it at
// the end of every pass. Runs in Update on scaled time times `timeScale` (or unscaled time).
//
// The setup pose is every animated value as it was before an animation first wrote it; Initialize
// puts it back.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/bound_clip.h"
#include "engine/core/component.h"
#include "engine/core/field_record.h"
#include "engine/core/listener_list.h"

namespace engine {

struct SkeletonSkin {
    std::string name;
    std::vector<std::string> parts;  // paths below the skeleton's object shown by this skin
    static const FieldTable<SkeletonSkin>& Fields();
};

class SkeletonAnimation : public Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    SkeletonAnimation() : Behaviour(kHookUpdate) {}

    std::vector<AnimationClip> animations;
    std::vector<SkeletonSkin> skins;
    std::string initialSkin;       // applied on Awake and by Initialize; SetSkin changes it
    std::string initialAnimation;  // played on track 0 on Awake and by Initialize; empty: none
    bool initialLoop = false;
    float timeScale = 1;
    bool unscaledTime = false;

    bool HasAnimation(std::string_view name) const { return FindClip(animations, name) != nullptr; }
    // Seconds; 0 when there is none.
    float AnimationLength(std::string_view name) const;

    // Plays `name` on `track` from its start, dropping what the track played and had queued; the
    // pose at 0 is written at once. Unknown names are refused with a warning.
    bool SetAnimation(int track, std::string_view name, bool loop);
    // Queues `name` behind the track's last entry: it starts `delay` seconds after that entry
    // started, or with delay <= 0 at that entry's end (a looping entry's next pass end) plus
    // `delay`. On an empty track it starts at once, as SetAnimation.
    bool AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    // Ends the track's entries; the pose stays as it is.
    void ClearTrack(int track);
    void ClearTracks();

    // Shows the skin's parts and hides the other skins' parts; refused (false) for unknown names.
    bool SetSkin(std::string_view name);
    const std::string& SkinName() const { return initialSkin; }
    // Back to the setup pose: tracks cleared, the skin applied again, the initial animation started.
    void Initialize();

    // The animation playing on `track`, empty when none.
    std::string CurrentAnimation(int track) const;
    // Seconds into the track's present entry.
    float TrackTime(int track) const;

    // Advances every track by `seconds` (before timeScale) and writes the pose; Update calls it.
    void Advance(float seconds);

    // (track, animation name) when an entry completes (see above).
    ListenerList<int, const std::string&>& OnComplete() { return m_OnComplete; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Entry {
        std::string name;
        bool loop = false;
        float delay = 0;
        float startAt = -1;  // track time at which it starts; -1 until it is next in line
    };
    struct Track {
        BoundClip bound;
        std::string name;
        bool loop = false;
        bool active = false;
        bool completed = false;
        float time = 0;
        std::deque<Entry> queue;
    };
    struct SetupValue {
        std::string key;  // path + '\n' + property
        PropertyAccess access;
        Vector4 value;
    };

    Track* GetTrack(int track);
    void BeginEntry(Track& t, const AnimationClip& clip, bool loop);
    float StartTime(const Track& t, const Entry& e) const;
    void Apply(Track& t) const;
    void ApplySkin();

    std::vector<Track> m_Tracks;  // index: track number
    std::vector<SetupValue> m_Setup;
    ListenerList<int, const std::string&> m_OnComplete;
};

}  // namespace engine
