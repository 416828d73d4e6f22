#pragma once
// The layout check: looks at the UI as it is drawn now and reports what a player could not read
// or would see as unfinished. Tests and scripted runs (the "check" step) call it on a settled
// page; every game runs its pages through it.
//
// It draws the frame once more with every text hidden, so it knows the pixels behind each text,
// then reports, per node:
//  - a text whose drawn glyphs overlap another text's;
//  - a text whose glyphs leave its parent's visible rectangle (the rect of the nearest enclosing
//    object that draws something, else the screen), or are cut by a mask that is not a scroll
//    view's (scroll views cut their content by design); texts that nothing shows are skipped;
//  - a text whose contrast with the pixels behind it (WCAG 2 relative luminance, the text's colour
//    blended at its alpha) is under 4.5:1, or 3:1 for large text (at least 72 reference pixels,
//    or 56 bold: WCAG's 18 and 14 points on a 1080-pixel-wide phone), on 80% of those pixels;
//  - an image that draws as a flat colour because no sprite answered the name its template gave.
// Texts and images under an opaque graphic drawn later (a dialog's backdrop of at least half
// opacity, a page on top) are not looked at, nor the contrast of a switched-off control's texts
// (WCAG asks none of inactive controls). Sizes and positions are in screen pixels.

#include <string>
#include <vector>

namespace engine {

class Runtime;

struct LayoutFault {
    std::string node;  // the object's path from its root ("UIRoot/PanelRoot/HomePanel/Title")
    std::string what;  // what is wrong, with the figures
};

struct LayoutReport {
    int texts = 0;   // texts looked at
    int images = 0;  // images looked at
    std::vector<LayoutFault> faults;
    bool Passed() const { return faults.empty(); }
    // One line per fault ("<node>: <what>"), or "no faults".
    std::string Describe() const;
};

// Checks every active root canvas of the runtime's scene; needs a render back end (the headless
// one in tests and scripted runs). Leaves the frame as it was.
LayoutReport CheckLayout(Runtime& runtime);

}  // namespace engine
