#pragma once
// The two sides of a transition cover: the action that animates it (ITransitionAction) and the
// handler that hosts it and hears its reports (ITransitionHandler, the transition panel). An
// action reports each finished step once, through the handler it was given; it must not report to
// a handler whose panel is gone.

namespace fw {

class AbstractPanel;

class ITransitionHandler {
public:
    virtual ~ITransitionHandler() = default;
    // The panel hosting the cover.
    virtual AbstractPanel* transitionPanel() = 0;
    virtual void OnTransitionPrepareFinish() = 0;
    virtual void OnTransitionInFinish() = 0;
    virtual void OnTransitionOutFinish() = 0;
};

class ITransitionAction {
public:
    virtual ~ITransitionAction() = default;
    virtual ITransitionHandler* transitionHandler() const = 0;
    // Not owned; the handler outlives the action's use (until OnTransitionDestroy).
    virtual void transitionHandler(ITransitionHandler* handler) = 0;
    // True: cover in and out run together once the next panel has opened.
    virtual bool transitionSameTime() const = 0;
    // Loads what the cover needs, then reports OnTransitionPrepareFinish.
    virtual void PrepareTransition() = 0;
    // Covers the screen over `panel` (may be none), then reports OnTransitionInFinish.
    virtual void TransitionIn(AbstractPanel* panel) = 0;
    // Uncovers the screen over `panel` (may be none), then reports OnTransitionOutFinish.
    virtual void TransitionOut(AbstractPanel* panel) = 0;
    // Lets go of what the cover holds; no report comes after it.
    virtual void OnTransitionDestroy() = 0;
    // The next panel has been asked to open.
    virtual void OnNextPanelReady() = 0;
};

}  // namespace fw
