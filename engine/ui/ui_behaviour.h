#pragma once
// UIBehaviour: the base of UI components. It adds the notifications the UI toolkit sends to the
// components of one object: the object's rect changed size, a canvas group above it changed, or
// its parent changed.

#include "engine/core/component.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Behaviour {
public:
    // The object's rect transform. A UI component on an object with a plain transform swaps it
    // for a rect transform (at creation, or at the latest on this call), keeping the local values.
    RectTransform& GetRectTransform() const;

    // Sent to every UI component of an object whose rect changed width or height.
    virtual void OnRectTransformDimensionsChange() {}
    // Sent to every UI component of an object whose parent changed.
    virtual void OnTransformParentChanged() {}
    // Sent to every UI component of an object that gained or lost a child.
    virtual void OnTransformChildrenChanged() {}
    // Sent to the UI components below a canvas group whose interactable or blocking flags changed.
    virtual void OnCanvasGroupChanged() {}

protected:
    explicit UIBehaviour(unsigned hooks = kHookNone) : Behaviour(hooks) {}
    void Awake() override { GetRectTransform(); }
};

}  // namespace engine
