/*
 * Builds the tubes of a level and turns taps on them into pours. InitGame and AddBottles both go
 * through GenerateBottles, which ends in Layout. A tap enters OnBottleClick, which selects a tube
 * or starts ReduceWater on the selected one; when that pour ends, HandlerResult checks the board
 * and tells the listeners. Records, tubes and handles sit in three lists under the same index, and
 * that index also names the tube in taps and undo records, so the lists must grow and be cleared
 * together.
 */
#include "games/levels/watersort/bottle_board.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "framework/ui/event_trigger_listener.h"
#include "framework/ui/ui_tools.h"

namespace games::watersort {

const engine::TypeInfo& BottleBoard::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<BottleBoard>("BottleBoard", &engine::Behaviour::StaticType())
                                             .Field("bottle", &BottleBoard::bottle)
                                             .Field("line1", &BottleBoard::line1)
                                             .Field("line2", &BottleBoard::line2)
                                             .Field("TubeCount", &BottleBoard::TubeCount);
    return info;
}

BottleHandle* BottleBoard::Handle(int index) const {
    // Any index is accepted, including the -1 that means no selection. Null also comes back for a
    // destroyed tube or a template without a BottleHandle, so callers test the result.
    if (index < 0 || index >= static_cast<int>(_handles.size())) return nullptr;
    return _handles[static_cast<std::size_t>(index)].Get();
}

int BottleBoard::Selected() const { return _oldBottle; }

int BottleBoard::TubesInRow(int row) const {
    engine::RectTransform* line = row == 0 ? line1.Get() : line2.Get();
    // A hidden row counts as empty. Any row number other than 0 means the bottom row.
    if (!line || !line->Owner().ActiveSelf()) return 0;
    return line->ChildCount();
}

std::vector<Tube> BottleBoard::Contents() const {
    std::vector<Tube> tubes;
    for (const auto& h : _handles) {
        // Missing handles are left out, so a position in the result equals the tube index only
        // while every handle exists.
        if (const BottleHandle* handle = h.Get()) tubes.push_back(handle->Contents());
    }
    return tubes;
}

// ---- Building ----

void BottleBoard::InitGame(const LevelsItem& item, bool /*reset*/, bool question, bool daily, int baseOrder) {
    // At once, not at the end of the frame: the new tubes' places are read right after.
    for (const auto& tube : _tubes) {
        if (engine::SceneObject* t = tube.Get()) engine::DestroyImmediate(t);
    }
    _tubes.clear();
    // Each handle keeps a plain pointer to its record, so the records may go only after the tubes
    // above are destroyed.
    _bottles.clear();
    _handles.clear();
    _oldBottle = -1;
    _newBottle = -1;
    _baseOrder = baseOrder;
    // A pouring tube sorts two above the resting ones, so it is drawn over its neighbours: with
    // base 10, resting tubes get 13 and a pouring one 15.
    _orderDef = baseOrder + 3;
    _orderPour = baseOrder + 5;
    _question = question;
    _daily = daily;
    _levelData = item;
    // Each record has its own allocation, so its address holds when the list grows later in
    // AddBottles and the handles' pointers stay valid.
    for (Bottle& b : BottlesOf(item, question, daily)) _bottles.push_back(std::make_unique<Bottle>(std::move(b)));
    // TubeCount works as a switch: 3 adds one tube, just as 1 does.
    if (TubeCount > 0) _bottles.push_back(std::make_unique<Bottle>(EmptyBottle(daily)));
    WaterSortDataManager::Clear();
    GenerateBottles(false);
}

void BottleBoard::AddBottles() { GenerateBottles(true); }

void BottleBoard::GenerateBottles(bool add) {
    engine::SceneObject* original = bottle.Get();
    engine::RectTransform* row1 = line1.Get();
    // Returns before the lists are touched, so a failed AddBottles leaves no record without a
    // tube.
    if (!original || !row1) {
        engine::log::Error("BottleBoard: no tube template or row: no tubes");
        return;
    }
    std::size_t start = 0;
    if (add) {
        // Taken before the push, so only the new record gets a tube and the others keep their
        // water: with 7 tubes, start is 7 and the loop runs once.
        start = _bottles.size();
        _bottles.push_back(std::make_unique<Bottle>(EmptyBottle(_daily)));
    }
    row1->Owner().SetActive(true);
    if (engine::RectTransform* row2 = line2.Get()) row2->Owner().SetActive(_bottles.size() >= kTwoRowsFrom);
    for (std::size_t i = start; i < _bottles.size(); ++i) {
        engine::SceneObject& tube = engine::Instantiate(*original, &row1->Owner(), false);
        tube.SetName(std::to_string(i));
        fw::UITools::SetSceneObjectLayer(tube, row1->Owner().Layer());
        _tubes.emplace_back(&tube);
        BottleHandle* handle = tube.GetComponent<BottleHandle>();
        // Stored even when null, to keep the handle list in step with the other two.
        _handles.emplace_back(handle);
        if (handle) {
            handle->InitStart(*_bottles[i], static_cast<int>(i));
            handle->SetLevelState(_bottles[i]->levelState);
            handle->InitSortOrder(_orderDef, _orderPour, _baseOrder);
        }
        const int index = static_cast<int>(i);
        fw::EventTriggerListener::Get(tube, false, false).onClick = [this, index](engine::SceneObject&) { OnBottleClick(index); };
        tube.SetActive(true);
    }
    // Places all tubes, not just the new ones: a sixth tube turns a row of five into two rows of
    // three.
    Layout();
}

void BottleBoard::Layout() {
    engine::RectTransform* row1 = line1.Get();
    engine::RectTransform* row2 = line2.Get();
    if (!row1) return;
    const int n = static_cast<int>(_tubes.size());
    const bool twoRows = n >= kTwoRowsFrom && row2;
    // 7 tubes split into 4 and 3, 8 into 4 and 4.
    const int top = twoRows ? (n % 2 == 0 ? n / 2 : n / 2 + 1) : n;
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* tube = _tubes[static_cast<std::size_t>(i)].Get();
        if (!tube) continue;
        engine::RectTransform* row = i < top ? row1 : row2;
        if (tube->GetTransform().Parent() != row) tube->GetTransform().SetParent(row, false);
        // Counts from 0 in each row. OnBottleClick reads this index to choose the side a pour
        // comes from, so it must follow the order on screen.
        tube->GetTransform().SetSiblingIndex(i < top ? i : i - top);
    }
    const float width = row1->GetRect().width;
    // The top row is never the shorter one, so its scale fits both. With a width of 1080, four
    // tubes get 270 each and stay at 1, while six get 180 and shrink to about 0.82.
    const float scale = std::min(1.0f, width / static_cast<float>(std::max(top, 1)) / kTubeSlot);
    const auto place = [&](engine::RectTransform* row, int first, int count) {
        if (count <= 0) return;
        // Two tubes alone would stand far apart if they shared the whole width, so their distance
        // is fixed instead: (154 + 400) times the scale.
        const bool pair = !twoRows && count == 2;
        const float step = pair ? (kTubeSlot * 0.7f + kPairSpacing) * scale : width / static_cast<float>(count);
        for (int j = 0; j < count; ++j) {
            engine::SceneObject* tube = _tubes[static_cast<std::size_t>(first + j)].Get();
            if (!tube) continue;
            // Centres the row on 0: four tubes stand at -1.5, -0.5, 0.5 and 1.5 steps, a single
            // one at 0.
            const float x = (static_cast<float>(j) - static_cast<float>(count - 1) / 2) * step;
            engine::Transform& t = tube->GetTransform();
            t.SetLocalScale({scale, scale, 1});
            t.SetLocalRotation(engine::Quaternion::Identity());
            t.SetLocalPosition({x, 0, 0});
        }
        (void)row;
    };
    place(row1, 0, top);
    if (twoRows) place(row2, top, n - top);
    // Each row moves half the gap from the middle, 280 up or down at scale 1; a single row stays
    // at the centre.
    const float gap = kRowGap * scale;
    row1->SetAnchoredPosition({0, twoRows ? gap / 2 : 0});
    if (row2) row2->SetAnchoredPosition({0, -gap / 2});
}

// ---- Taps ----

void BottleBoard::Select(int index) {
    // The colour and count of the top run are kept from this moment; the second tap decides the
    // pour from them without asking the tube again.
    _oldBottle = index;
    BottleHandle* h = Handle(index);
    const WaterRun run = h ? h->GetBottleHaveColor() : WaterRun{};
    _selectColor = run.color;
    _selectNumber = run.count;
}

void BottleBoard::OnBottleClick(int index) {
    BottleHandle* g = Handle(index);
    if (!g) return;
    // Also drops a selection whose tube no longer exists, so the tap counts as a first one.
    if (_oldBottle < 0 || !Handle(_oldBottle)) {
        _oldBottle = -1;
        if (!g->GetState(PourWaterState::Normal)) return;
        Select(index);
        // Select has already stored the index, so an empty tube, which has nothing to pour, must
        // be deselected again.
        if (_selectNumber == 0) {
            _oldBottle = -1;
            return;
        }
        g->SelectBottle();
        return;
    }
    BottleHandle* selected = Handle(_oldBottle);
    if (index == _oldBottle) {
        selected->ClickDuble();
        _oldBottle = -1;
        return;
    }
    // Only a pouring target is refused, and the selection stays. A tube that is still receiving
    // can take another pour.
    if (g->GetState(PourWaterState::PourWater)) return;
    _newBottle = index;
    const WaterRun space = g->GetBottleSpaceColor();
    engine::Transform* row = g->GetTransform().Parent();
    const int p = g->GetTransform().GetSiblingIndex();
    const int c = row ? row->ChildCount() : 1;
    // Tubes in the right half of a row are approached from their left, the others from their
    // right, which keeps the pouring tube towards the middle. With 4 in the row, places 2 and 3
    // count as left; with 5, the middle one does too.
    const bool isLeft = p + 1 > c / 2;
    engine::RectTransform* anchor = isLeft ? g->Left() : g->Right();
    const std::optional<int> amount = PourAmount({_selectColor, _selectNumber}, g->Contents());
    // No amount means the pour rule forbids the move; a missing anchor is handled the same way.
    if (amount && anchor) {
        selected->ReduceWater(*amount, *anchor, isLeft, _selectColor, *g, {}, [this] { HandlerResult(); });
        // The pouring tube travels home by itself, so it is deselected here without ClickDuble.
        _oldBottle = -1;
        return;
    }
    if (g->CheckBottle()) return;
    // The pour was not possible, so the tap moves the selection: the old tube goes down and the
    // tapped one comes up.
    selected->ClickDuble();
    Select(index);
    g->SelectBottle();
    (void)space;
}

// ---- Results and undo ----

void BottleBoard::HandlerResult() {
    // Success is asked first, so a solved board is never reported as stuck. If neither holds,
    // listeners hear nothing and play goes on.
    if (CheckSuccess()) {
        OnGameFinish(true);
    } else if (CheckFailed()) {
        OnGameFinish(false);
    }
}

bool BottleBoard::CheckSuccess() {
    for (const auto& h : _handles) {
        BottleHandle* handle = h.Get();
        if (!handle) continue;
        // A tube in the middle of a pour answers false, so with overlapping pours the level can
        // only be won by a check made once all tubes rest. Asking also sets off the success effect
        // of a newly completed tube.
        if (!handle->CheckBottleSuccess()) return false;
    }
    return true;
}

bool BottleBoard::CheckFailed() {
    std::vector<Tube> tubes;
    std::vector<bool> idle;
    for (const auto& h : _handles) {
        const BottleHandle* handle = h.Get();
        if (!handle) continue;
        tubes.push_back(handle->Contents());
        // Both lists skip the same tubes, so entry i of one belongs to entry i of the other.
        idle.push_back(handle->GetState(PourWaterState::Normal));
    }
    return IsStuck(tubes, idle);
}

void BottleBoard::OnBackStep(const OperationEvent& record) {
    if (BottleHandle* source = Handle(record.BottleID)) {
        // The source gets the units back and the target loses them: undoing 2 units from tube 0 to
        // tube 3 adds 2 to tube 0 and takes 2 from tube 3. The colours are drawn again after
        // ReduceEndHandle because it can change which slots are hidden.
        source->SetColor(record.WaterNumber, record.WaterColor);
        source->ReduceEndHandle();
        source->UpdateColorsOnShader();
    }
    if (BottleHandle* target = Handle(record.TargetBottleID)) {
        target->SetColor(-record.WaterNumber, record.WaterColor);
        target->ReduceEndHandle();
        target->UpdateColorsOnShader();
    }
}

void BottleBoard::UpdateBottlesOrder(int order, int pour) {
    // Stored as well as passed on, so tubes added later start with the same orders.
    _orderDef = order;
    _orderPour = pour;
    for (const auto& h : _handles) {
        if (BottleHandle* handle = h.Get()) handle->InitSortOrder(order, pour, _baseOrder);
    }
}

void BottleBoard::PlayFireworks(int index) {
    // SuccessEvent plays once per binding, so a tube that has already celebrated stays quiet.
    if (BottleHandle* h = Handle(index)) h->SuccessEvent();
}

bool BottleBoard::CheckWaterState() const {
    return std::any_of(_handles.begin(), _handles.end(), [](const engine::Ref<BottleHandle>& h) {
        return h.Get() && !h->GetState(PourWaterState::Normal);
    });
}

}  // namespace games::watersort
