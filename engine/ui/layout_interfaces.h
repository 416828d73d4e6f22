#pragma once
// Layout interfaces. A layout element reports minimum, preferred and flexible sizes (in its
// parent's local units; negative means "no opinion" for the layout utility); a layout controller
// sets rect sizes and positions. A rebuild first asks elements bottom-up for their horizontal
// input, lets controllers set widths top-down, then does the same vertically.

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0; }
    virtual float PreferredWidth() const { return 0; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return 0; }
    virtual float PreferredHeight() const { return 0; }
    virtual float FlexibleHeight() const { return -1; }
    // When several elements of one object answer, the highest priority wins.
    virtual int LayoutPriority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that places its children (layout groups).
class ILayoutGroup : public ILayoutController {};
// A controller that sizes its own rect (content size fitter).
class ILayoutSelfController : public ILayoutController {};

// An element that its parent's layout group skips.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

}  // namespace engine
