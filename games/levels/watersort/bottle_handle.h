#pragma once
// BottleHandle: one tube on the water-sort board, on the tube object with its look (BaseBottle).
// It owns the tube's live contents, answers the board's questions (top run, free space, empty,
// complete), lifts and lowers the tube, and plays a pour: the tube travels beside its target,
// tilts, streams its top run across while both liquids move, and returns; the data change at
// fixed moments of that play (the target's slots at once, the counts at once, the source's slots
// and the undo record at the end). It also writes undo steps back without animation, keeps the
// hidden slots of the Question and Daily modes, and plays the success effect of a completed tube.
//
// Every tween is linked to the handle, its look or its material's owner, so a tube destroyed in
// the middle of a pour takes its play along without running its ends. Sorting orders are kept
// relative to the canvas the board sits in (the panel renumbers its canvases). Seconds of scaled
// time; main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "games/levels/watersort/base_bottle.h"
#include "games/levels/watersort/water_sort_levels.h"
#include "games/levels/watersort/water_sort_tube.h"

namespace games::watersort {

class BottleHandle : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kLiftSeconds = 0.15f;
    static constexpr float kRevealSeconds = 0.2f;
    static constexpr float kHideSeconds = 0.15f;
    static constexpr float kSuccessSeconds = 0.8f;

    BottleHandle() : engine::Behaviour(engine::kHookUpdate | engine::kHookLateUpdate) {}

    // Set on the tube template.
    engine::Ref<BaseBottle> look;                     // the bottle look (a child of the tube)
    engine::Ref<engine::Image> stream;                // the stream of water, shown only while pouring
    engine::Color questionColor{0.35f, 0.38f, 0.45f, 1};  // drawn instead of a hidden slot's colour
    std::vector<engine::Ref<engine::CanvasGroup>> Successes;  // one plays when the tube is completed
    std::vector<int> waterValues{20, 40, 60, 75};     // surface angle while travelling, by 3 - units left
    std::vector<int> rotationValues{30, 50, 65, 80};  // tilt at the target, by 3 - units left
    float liftdistance = 96;
    float WaveSpeed = 0.1f;
    float _moveTime = 0.4f;
    float _pourWatertime = 3;

    // Called when a pour into this tube or out of it has ended (the board's result check).
    using Action = std::function<void()>;

    // Binding: the tube's record (shared with the board's list), its index on the board.
    void InitStart(Bottle& data, int index);
    void InitSortOrder(int def, int pour, int base);
    void UpdateColorsOnShader();
    void CheckQuestion();
    void CheckReduce();

    // Questions of the board.
    bool GetState(PourWaterState s) const { return _PourWaterState == s; }
    PourWaterState State() const { return _PourWaterState; }
    bool CheckBottle() const { return m_Tube.CheckBottle(); }
    WaterRun GetBottleHaveColor() const { return m_Tube.TopRun(_levelState == WaterSortLevelState::Daily); }
    WaterRun GetBottleSpaceColor() const { return m_Tube.FreeSpace(); }
    bool CheckNull() const { return m_Tube.IsNull(); }
    // Idle and empty, or idle with four equal units (then its success effect plays, once).
    bool CheckBottleSuccess();
    const Tube& Contents() const { return m_Tube; }
    int Index() const { return m_Index; }
    WaterSortLevelState LevelState() const { return _levelState; }
    void SetLevelState(WaterSortLevelState s) { _levelState = s; }
    bool IsSuccess() const { return m_IsSuccess; }

    // Selection: lift (nothing while the tube is already moving) and lower.
    void SelectBottle(Action end = {});
    void ClickDuble(Action end = {});
    bool IsMoving() const;

    // Pours n units of `color` into `target`, going to `anchor` beside it (on its left side when
    // isLeft). `onPourStart` runs when the stream begins, `end` when this tube is back at rest.
    void ReduceWater(int n, engine::RectTransform& anchor, bool isLeft, const engine::Color& color, BottleHandle& target,
                     Action onPourStart, Action end);
    // The receiving side, started by the pouring tube when its stream begins.
    void IncreaseWater(int n, Action end = {});
    // Undo write (no animation): a false return logged the data out of step.
    void SetColor(int number, const engine::Color& c);
    void ReduceEndHandle();
    void SuccessEvent();
    void StopAudioSound();

    engine::RectTransform* Left() const;
    engine::RectTransform* Right() const;
    engine::RectTransform* EndPoint() const;
    const engine::MaterialPtr& Fill() const { return m_Fill; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    float FillOf(int units) const;
    engine::Tween TweenFloat(const char* name, float to, float seconds, float delay = 0);
    void PourStart(int n, int k, bool isLeft, const engine::Color& color, BottleHandle& target, const Action& onPourStart);
    void PourEnd(int e, int n, const engine::Color& color, int targetIndex, const Action& end);
    void SetTapsOn(bool on);
    void ApplyOrder();
    void ShowFirstQuestionWater();
    void HideAllQuestionWater();
    void UpdateStream();
    int ValueAt(const std::vector<int>& values, int index) const;

    Tube m_Tube;
    Bottle* m_Data = nullptr;  // the board's record of this tube (the board outlives its tubes)
    int m_Index = 0;
    engine::MaterialPtr m_Fill;
    engine::Ref<engine::RectTransform> m_Rect;
    int _orderDef = 3;
    int _order = 5;
    int m_BaseOrder = 0;
    bool m_Pouring = false;  // drawn at the pouring order
    int _audioId = 0;
    PourWaterState _PourWaterState = PourWaterState::Normal;
    WaterSortLevelState _levelState = WaterSortLevelState::Normal;
    engine::Vector3 oldpos{0, 0, 0};
    bool m_HasOldPos = false;
    float _WaveOffset = 0;
    bool m_IsSuccess = false;
    // The stream while shown: from the spout straight down to the target's end point.
    engine::Ref<engine::RectTransform> m_Spout;
    engine::Ref<engine::RectTransform> m_StreamEnd;
};

}  // namespace games::watersort
