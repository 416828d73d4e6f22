#pragma once
// UIBehaviour: the base of UI components. It adds the notifications the UI toolkit sends to the
// components of one object: the object's rect changed size, a canvas group above it changed, or
// its parent changed.

#include "engine/core/component.h"

namespace engine {

class UIBehaviour : public Behaviour {
public:
    // Sent to every UI component of an object whose rect changed width or height.
    virtual void OnRectTransformDimensionsChange() {}
    // Sent to every UI component of an object whose parent changed.
    virtual void OnTransformParentChanged() {}

protected:
    explicit UIBehaviour(unsigned hooks = kHookNone) : Behaviour(hooks) {}
};

}  // namespace engine
