#pragma once
// BottleBoard: plays one water-sort level. From a level record it builds one tube record and one
// tube (a copy of its dormant template) per tube of the level, lays them out in one row, or in two
// from six tubes on (the top row takes the odd one), turns taps into selections and pours under
// the pour rule, checks for a solved or a stuck position after every pour, reverses pours for
// undo and adds the extra tube. The play of every pour belongs to the tubes (BottleHandle).
//
// Taps are taken in any state of the panel. Tubes are destroyed at once at a level start, so a
// pour running then ends with them, unfinished. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/listener_list.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "games/levels/watersort/bottle_handle.h"
#include "games/levels/watersort/water_sort_levels.h"

namespace games::watersort {

class BottleBoard : public engine::Behaviour {
    TOVEX_COMPONENT_TYPE()

public:
    static constexpr float kTubeSlot = 220;      // a row gives each tube this width at scale 1
    static constexpr float kRowGap = 560;        // between the centres of two rows at scale 1
    static constexpr float kPairSpacing = 400;   // between two tubes alone in a row
    static constexpr int kTwoRowsFrom = 6;

    BottleBoard() : engine::Behaviour(engine::kHookNone) {}

    // Set on the board's template.
    engine::Ref<engine::SceneObject> bottle;     // the tube template (dormant)
    engine::Ref<engine::RectTransform> line1;    // the top row; its width is the row width
    engine::Ref<engine::RectTransform> line2;    // the bottom row
    int TubeCount = 0;                           // above 0: every level gets an empty tube more

    // The result of a pour's check: true solved, false stuck.
    engine::ListenerList<bool> OnGameFinish;

    void InitGame(const LevelsItem& item, bool reset, bool question, bool daily, int baseOrder);
    void AddBottles();
    void OnBottleClick(int index);
    void TouchTube(int index) { OnBottleClick(index); }
    void OnBackStep(const OperationEvent& record);
    void HandlerResult();
    bool CheckSuccess();
    bool CheckFailed();
    void UpdateBottlesOrder(int order, int pour);
    void PlayFireworks(int index);
    // Some tube is pouring or receiving.
    bool CheckWaterState() const;

    // The tubes in tube order (destroyed ones read null).
    const std::vector<engine::Ref<BottleHandle>>& Handles() const { return _handles; }
    BottleHandle* Handle(int index) const;
    int Selected() const;
    int TubesInRow(int row) const;
    // The tubes' contents in tube order.
    std::vector<Tube> Contents() const;

private:
    void GenerateBottles(bool add);
    void Layout();
    void Lift(int index);
    void Select(int index);
    std::vector<std::unique_ptr<Bottle>> _bottles;  // the tube records, shared with the tubes
    std::vector<engine::Ref<engine::SceneObject>> _tubes;
    std::vector<engine::Ref<BottleHandle>> _handles;
    int _oldBottle = -1;
    int _newBottle = -1;
    engine::Color _selectColor = engine::Color::Black();
    int _selectNumber = 0;
    bool _question = false;
    bool _daily = false;
    int _baseOrder = 0;
    int _orderDef = 3;
    int _orderPour = 5;
    LevelsItem _levelData;
};

}  // namespace games::watersort
