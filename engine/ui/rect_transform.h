#pragma once
// RectTransform: a transform with a rectangle, placed in its parent's rectangle by anchors.
//
// Units are the parent's local units (canvas units below a canvas). The anchors are normalised
// points of the parent's rect (anchorMin, anchorMax); sizeDelta is how much bigger the rect is than
// the distance between the anchors; anchoredPosition is the pivot's offset from the anchor
// reference point (the point between the anchors at the pivot's fraction). The pivot is the
// normalised point of the own rect that sits at the local position.
//
//   rect.size       = parent.size * (anchorMax - anchorMin) + sizeDelta
//   rect.position   = -pivot * rect.size                   (local to the own pivot)
//   localPosition   = parent.min + parent.size * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
//
// The anchored position is kept when the parent's rect changes size or when the object is copied
// or re-parented without keeping its world position; setting the local position (or re-parenting
// with the world position kept) moves the anchored position instead. A parent without a rect
// counts as an empty rect at its origin.

#include <array>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine {

class SceneObject;

class RectTransform : public Transform {
    TOVEX_COMPONENT_TYPE()

public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 v);
    // Lower-left and upper-right corners of the rect relative to the lower-left and upper-right
    // anchors.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Sets anchors, pivot, anchored position and size delta in one go (one recomputation).
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta);

    // The rect in local units, relative to the pivot.
    Rect GetRect() const { return m_Rect; }
    // Corners in local space, order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> LocalCorners() const;
    // The same corners in world space.
    std::array<Vector3, 4> WorldCorners() const;

    // Anchors the rect to one edge of the parent at `inset` from it with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Makes the rect `size` long along the axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The parent's rect (empty when the parent has none).
    Rect ParentRect() const;

protected:
    void OnTransformChanged() override;
    void OnSiblingsChanged() override;

private:
    // Recomputes the local position from the anchored position and the rect, and tells the
    // components and children when the rect's size changed.
    void Apply();
    void RecomputeFromParent();
    Vector2 AnchorReference(const Rect& parent) const;
    // Field-table setters: values loaded or copied from a template win over the local position.
    Vector2 AnchoredPositionField() const { return m_AnchoredPosition; }
    void SetAnchoredPositionField(Vector2 v) {
        m_AnchoredPosition = v;
        m_KeepAnchored = true;
    }

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_AnchoredPosition{};
    Vector2 m_SizeDelta{100, 100};
    Vector2 m_Pivot{0.5f, 0.5f};
    Rect m_Rect{-50, -50, 100, 100};
    Vector2 m_DrivenLocal{};         // the local x, y this transform computed last
    std::int64_t m_ParentId = -1;    // instance id of the parent it was placed in last
    Ref<SceneObject> m_LastParent;
    bool m_KeepAnchored = true;
};

}  // namespace engine
