/*
 * Keeps a rect and a local position in step with anchors, pivot, size delta and the parent's rect.
 * Setters store their values and call Apply, which derives the position and rect and, when the
 * rect changed, notifies UI components and recurses into the children. Changes arriving from the
 * transform side enter through OnTransformChanged, which decides whether the anchored position or
 * the local position wins before it calls Apply. m_DrivenLocal, the last computed position, is
 * what lets it tell the two cases apart.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/component_cast.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

const TypeInfo& RectTransform::StaticType() {
    static const TypeInfo info = TypeInfo::Make<RectTransform>("RectTransform", &Transform::StaticType())
                                     .Field("anchorMin", &RectTransform::m_AnchorMin)
                                     .Field("anchorMax", &RectTransform::m_AnchorMax)
                                     .Property("anchoredPosition", &RectTransform::AnchoredPositionField,
                                               &RectTransform::SetAnchoredPositionField)
                                     .Field("sizeDelta", &RectTransform::m_SizeDelta)
                                     .Field("pivot", &RectTransform::m_Pivot);
    return info;
}

namespace {
template <class F>
void ForEachUiComponent(const SceneObject& o, F&& fn) {
    for (const auto& c : o.Components()) {
        if (c->IsDestroyRequested()) continue;
        if (auto* ui = ComponentCast<UIBehaviour>(c.get())) fn(*ui);
    }
}
}  // namespace

Rect RectTransform::ParentRect() const {
    const auto* p = ComponentCast<RectTransform>(Parent());
    return p ? p->m_Rect : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
    // Unclamped, so a pivot outside 0..1 extends the line past the anchors.
    const Vector2 a{LerpUnclamped(m_AnchorMin.x, m_AnchorMax.x, m_Pivot.x),
                    LerpUnclamped(m_AnchorMin.y, m_AnchorMax.y, m_Pivot.y)};
    return parent.min() + Vector2::Scale(parent.size(), a);
}

void RectTransform::OnTransformChanged() {
    const Transform* parent = Parent();
    const std::int64_t parentId = parent ? parent->Owner().InstanceId() : 0;
    // m_ParentId starts at -1 while no parent is 0, so the first call on a root also counts as a
    // parent change.
    const bool parentChanged = parentId != m_ParentId;
    const Vector2 local = LocalPosition().xy();
    const bool keepAnchored = m_KeepAnchored || (parentChanged && local == m_DrivenLocal);
    // A local position that differs from the last computed one was set from outside, so the
    // anchored position is solved to reproduce it in the current parent. If it is equal, the
    // anchored position stays and Apply moves the object instead.
    if (!keepAnchored && local != m_DrivenLocal) m_AnchoredPosition = local - AnchorReference(ParentRect());
    m_ParentId = parentId;
    // The flag covers one call only; later position changes move the anchored position again.
    m_KeepAnchored = false;
    Apply();
    if (!parentChanged) return;
    ForEachUiComponent(Owner(), [](UIBehaviour& ui) { ui.OnTransformParentChanged(); });
    // Copied out before the member is overwritten, so both the old and the new parent can be told.
    // The old one may be gone by now, hence the check on Get.
    const Ref<SceneObject> old = m_LastParent;
    m_LastParent = parent ? &parent->Owner() : nullptr;
    if (SceneObject* o = old.Get()) ForEachUiComponent(*o, [](UIBehaviour& ui) { ui.OnTransformChildrenChanged(); });
    if (parent) ForEachUiComponent(parent->Owner(), [](UIBehaviour& ui) { ui.OnTransformChildrenChanged(); });
}

void RectTransform::OnSiblingsChanged() {
    if (SceneObject* parent = Owner().Parent()) {
        ForEachUiComponent(*parent, [](UIBehaviour& ui) { ui.OnTransformChildrenChanged(); });
    }
}

void RectTransform::RecomputeFromParent() { Apply(); }

void RectTransform::Apply() {
    const Rect parent = ParentRect();
    // With a parent 400 wide, anchors 0.25 and 0.75 and a size delta of 20, the width is 400 * 0.5
    // + 20 = 220; a pivot of 0.5 puts the rect's left edge at -110.
    const Vector2 size = Vector2::Scale(parent.size(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    const Rect rect{-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    const Vector2 local = AnchorReference(parent) + m_AnchoredPosition;
    // Recorded on every pass, including pure moves, so that OnTransformChanged does not take this
    // result for a position set from outside. The z value is left as it was.
    m_DrivenLocal = local;
    SetLocalPositionQuiet({local.x, local.y, LocalPosition().z});
    // Children depend only on this rect, so a pure move stops here. A pivot change goes on even at
    // equal size, because it shifts the rect's origin.
    if (rect == m_Rect) return;
    // Must be stored before the notifications and the recursion: children read it through
    // ParentRect.
    m_Rect = rect;
    if (auto* rt = Runtime::TryCurrent()) rt->MarkRedraw();
    ForEachUiComponent(Owner(), [](UIBehaviour& ui) { ui.OnRectTransformDimensionsChange(); });
    for (const auto& child : Owner().Children()) {
        if (auto* crt = ComponentCast<RectTransform>(&child->GetTransform())) crt->RecomputeFromParent();
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == m_AnchorMin) return;
    m_AnchorMin = v;
    Apply();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == m_AnchorMax) return;
    m_AnchorMax = v;
    Apply();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (v == m_AnchoredPosition) return;
    m_AnchoredPosition = v;
    Apply();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == m_SizeDelta) return;
    m_SizeDelta = v;
    Apply();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == m_Pivot) return;
    m_Pivot = v;
    Apply();
}

void RectTransform::Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
                        Vector2 sizeDelta) {
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    m_Pivot = pivot;
    m_AnchoredPosition = anchoredPosition;
    m_SizeDelta = sizeDelta;
    Apply();
}

Vector2 RectTransform::OffsetMin() const { return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot); }

Vector2 RectTransform::OffsetMax() const {
    return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2{1, 1} - m_Pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - OffsetMin();
    m_SizeDelta -= d;
    // Keeps the upper-right corner fixed. Moving the lower-left by 10 with pivot 0.5 shrinks the
    // size delta by 10 and shifts the anchored position by 5, so OffsetMax stays the same.
    m_AnchoredPosition += Vector2::Scale(d, Vector2{1, 1} - m_Pivot);
    Apply();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - OffsetMax();
    m_SizeDelta += d;
    // The mirror case: the pivot moves by its own fraction of the growth, which leaves OffsetMin
    // unchanged.
    m_AnchoredPosition += Vector2::Scale(d, m_Pivot);
    Apply();
}

std::array<Vector3, 4> RectTransform::LocalCorners() const {
    const Rect r = m_Rect;
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    std::array<Vector3, 4> c = LocalCorners();
    const Matrix4x4& m = LocalToWorld();
    for (Vector3& p : c) p = m.MultiplyPoint(p);
    return c;
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    auto at = [axis](Vector2& v) -> float& { return axis == 0 ? v.x : v.y; };
    const float anchor = fromEnd ? 1.0f : 0.0f;
    at(m_AnchorMin) = anchor;
    at(m_AnchorMax) = anchor;
    at(m_SizeDelta) = size;
    const float pivot = at(m_Pivot);
    // The anchored position locates the pivot, not the edge. For the right edge, inset 10, size
    // 100 and pivot 0.5 give -10 - 50 = -60, so the rect ends 10 inside the parent. The other axis
    // is untouched.
    at(m_AnchoredPosition) = fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot;
    Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Vector2 parent = ParentRect().size();
    Vector2 delta = m_SizeDelta;
    // Subtracts the part the anchors already span: a size of 300 in a parent 400 wide with anchors
    // 0 and 1 needs a delta of -100. The result holds for the parent's present size; stretched
    // anchors still follow later changes.
    if (axis == Axis::Horizontal) delta.x = size - parent.x * (m_AnchorMax.x - m_AnchorMin.x);
    else delta.y = size - parent.y * (m_AnchorMax.y - m_AnchorMin.y);
    SetSizeDelta(delta);
}

}  // namespace engine
