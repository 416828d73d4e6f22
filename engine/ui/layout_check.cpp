/*
 * Inspects the drawn UI and turns unreadable or unfinished parts into report entries. Collect
 * walks the root canvases and stores each visible graphic with its screen rectangles, sorted back
 * to front. A frame is then captured with the texts made transparent, covered graphics are marked,
 * and each remaining text is tested for place and contrast, each image for a missing sprite, and
 * the texts for overlap in pairs. The steps share m_Drawn and depend on this order: covering needs
 * the sorted list, and contrast needs the capture and the restored tints.
 */
#include "engine/ui/layout_check.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <tuple>
#include <unordered_map>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_service.h"
#include "engine/render/render_source.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/contrast.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr float kLargeSize = 72;      // reference pixels
constexpr float kLargeBoldSize = 56;  // reference pixels
constexpr float kCoveredAlpha = 0.5f;
constexpr float kPassingShare = 0.8f;  // of the pixels behind a text that must reach the ratio
constexpr float kTolerance = 2;        // reference pixels an edge may stray

// One visible graphic as found by Collect. The rectangles narrow from ink to scrolled to shown:
// CheckPlace uses scrolled, while covering, contrast and overlap use shown. At most one of text
// and image is expected to be set; other graphics have neither and serve only as cover or as an
// enclosing object.
struct Drawn {
    Graphic* graphic = nullptr;
    Text* text = nullptr;
    Image* image = nullptr;
    // Sorting layer, sorting order and hierarchy order, compared in that sequence; a greater value
    // is drawn later, so on top.
    std::tuple<int, int, std::int64_t> order;
    Rect ink;            // the mesh, screen pixels
    Rect scrolled;       // the part the scroll views let through
    Rect shown;          // the part every mask lets through
    float alpha = 1;     // colour, tint and canvas groups
    bool hidden = false;  // covered by something drawn later
};

bool Empty(const Rect& r) { return r.width <= 0 || r.height <= 0; }
Rect Bounds(const std::vector<Vector2>& points) {
    if (points.empty()) return {};
    // Starts from the first point, not from zero, which would stretch the bounds to the screen's
    // origin.
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (Vector2 p : points) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    return Rect::MinMax(x0, y0, x1, y1);
}
// Whether `inner` lies inside `outer`, edges within `slack`.
bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack &&
           inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

Rect ScreenRect(const Camera* camera, const Matrix4x4& toWorld, const std::vector<Vector3>& local) {
    std::vector<Vector2> points;
    points.reserve(local.size());
    // Each point is projected before the bounds are taken, so a rotated or scaled mesh gets an
    // upright box in screen pixels.
    for (const Vector3& p : local) points.push_back(RectTransformUtility::WorldToScreenPoint(camera, toWorld.MultiplyPoint(p)));
    return Bounds(points);
}

Rect RectOnScreen(const Camera* camera, const RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    std::vector<Vector2> points;
    for (const Vector3& c : corners) points.push_back(RectTransformUtility::WorldToScreenPoint(camera, c));
    return Bounds(points);
}

// The mesh's drawn area in screen pixels; a text counts only its glyphs with an area.
Rect InkOf(const Graphic& g, const Camera* camera) {
    const Mesh& mesh = g.GetMesh();
    const Matrix4x4& toWorld = g.GetTransform().LocalToWorld();
    std::vector<Vector3> local;
    if (ComponentCast<Text>(&g)) {
        // Text meshes are read as quads of four vertices, with 0 and 2 at opposite corners.
        // Writing q + 3 on the left avoids the unsigned wrap that size() - 3 would have on an
        // empty mesh.
        for (std::size_t q = 0; q + 3 < mesh.vertices.size(); q += 4) {
            const Vector3 bl = mesh.vertices[q].position, tr = mesh.vertices[q + 2].position;
            // Quads without area draw nothing, yet would stretch the ink to where they stand.
            if (std::abs(tr.x - bl.x) < 1e-3f || std::abs(tr.y - bl.y) < 1e-3f) continue;
            local.push_back(bl);
            local.push_back(tr);
        }
    } else {
        for (const Vertex& v : mesh.vertices) local.push_back(v.position);
    }
    return ScreenRect(camera, toWorld, local);
}

// True for the scroll view's own object and for a direct child that it names as its viewport. A
// mask deeper inside the content is an ordinary mask.
bool IsScrollViewport(const SceneObject& o) {
    if (o.GetComponent<ScrollRect>()) return true;
    const SceneObject* parent = o.Parent();
    const ScrollRect* scroll = parent ? parent->GetComponent<ScrollRect>() : nullptr;
    return scroll && scroll->viewport.Get() == &o.GetTransform();
}

class Checker {
public:
    Checker(Runtime& runtime, LayoutReport& report) : m_Runtime(runtime), m_Report(report) {
        const Vector2 screen = runtime.ScreenPixels();
        m_Screen = Rect{0, 0, screen.x, screen.y};
        // Reference pixels per screen pixel: a screen 540 wide gives 2. The lower bound of 1
        // avoids dividing by zero.
        m_RefScale = 1080.0f / std::max(screen.x, 1.0f);
    }

    void Run() {
        Collect();
        RenderService* render = m_Runtime.FindService<RenderService>();
        if (!render || !render->Backend()) {
            // Reported as a fault so that a run that could not look at anything does not pass.
            m_Report.faults.push_back({"", "no render back end: nothing was drawn to look at"});
            return;
        }
        const TexturePtr behind = CaptureWithoutTexts(*render);
        if (!behind) return;
        MarkCovered();
        for (Drawn& d : m_Drawn) {
            if (d.hidden) continue;
            if (d.text) {
                ++m_Report.texts;
                CheckPlace(d);
                if (!Inactive(d.graphic->Owner())) CheckContrast(d, *behind);
            } else if (d.image) {
                ++m_Report.images;
                if (!d.image->MissingSpriteName().empty()) {
                    Fault(d, fmt::format("draws as a flat colour: no sprite named \"{}\"", d.image->MissingSpriteName()));
                }
            }
        }
        CheckOverlaps();
    }

private:
    void Collect() {
        auto& registry = m_Runtime.Service<RenderRegistry>();
        registry.InvalidateHierarchy();
        for (RenderSource* source : registry.Sources()) {
            auto* canvas = dynamic_cast<Canvas*>(source);
            if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
            const Camera* camera = canvas->EventCamera();
            canvas_walk::Walk(*canvas, [&](Graphic& g, const canvas_walk::State& s, std::int64_t) {
                // The factors multiply: a group at 0.8 with a tint alpha of 0.5 and an opaque
                // colour gives 0.4, too little to count as cover.
                const float alpha = s.alpha * g.Tint().a * g.GetColor().a;
                if (alpha <= 0 || g.GetMesh().Empty()) return;
                Drawn d;
                d.graphic = &g;
                d.text = ComponentCast<Text>(&g);
                d.image = ComponentCast<Image>(&g);
                d.order = {s.sortingLayer, s.sortingOrder, registry.HierarchyOrder(g.Owner())};
                d.ink = InkOf(g, camera);
                d.scrolled = Clip(g.Owner(), d.ink, camera, true);
                d.shown = Clip(g.Owner(), d.ink, camera, false);
                d.alpha = alpha;
                // Graphics wholly off the screen or masked away are dropped, so content scrolled
                // out of view is neither checked nor counted.
                if (Empty(d.ink) || Empty(d.shown)) return;
                m_Cameras[&g] = camera;
                m_Drawn.push_back(d);
            });
        }
        registry.InvalidateHierarchy();
        std::stable_sort(m_Drawn.begin(), m_Drawn.end(), [](const Drawn& a, const Drawn& b) { return a.order < b.order; });
        // These pointers lead into m_Drawn, so they are taken after the sort, and the vector must
        // not grow or be reordered afterwards.
        for (const Drawn& d : m_Drawn) m_Drawing.emplace(&d.graphic->Owner(), &d);
    }

    // `ink` within the screen and the masks around the object (only the scroll views' with
    // `scrollViewsOnly`).
    Rect Clip(const SceneObject& o, Rect ink, const Camera* camera, bool scrollViewsOnly) const {
        Rect r = canvas_walk::Intersect(ink, m_Screen);
        // Starts at the parent: a mask on the object itself does not clip its own graphic here.
        for (const SceneObject* p = o.Parent(); p; p = p->Parent()) {
            const auto* mask = p->GetComponent<RectMask2D>();
            if (!mask || !mask->Enabled() || (scrollViewsOnly && !IsScrollViewport(*p))) continue;
            r = canvas_walk::Intersect(r, RectOnScreen(camera, static_cast<const RectTransform&>(p->GetTransform())));
        }
        return r;
    }

    // Makes the texts transparent through their tints, captures, and puts the tints back.
    // Restoring must come before CheckContrast, which reads the tint for the text's colour. The
    // result may be null.
    TexturePtr CaptureWithoutTexts(RenderService& render) {
        std::vector<std::pair<Text*, Color>> tints;
        for (const Drawn& d : m_Drawn) {
            if (!d.text) continue;
            tints.emplace_back(d.text, d.text->Tint());
            d.text->SetTint(Color::Clear());
        }
        TexturePtr frame = render.Capture();
        for (const auto& [text, tint] : tints) text->SetTint(tint);
        m_Runtime.MarkRedraw();
        return frame;
    }

    // Pixel area of a screen rect in a capture (rows top-down), clamped to it.
    struct Area {
        int x0, y0, x1, y1;
    };
    static Area PixelsOf(const Rect& r, const Texture& t, Vector2 scale) {
        const auto clampX = [&](float v) { return std::clamp(static_cast<int>(std::lround(v * scale.x)), 0, t.Width()); };
        const auto clampY = [&](float v) { return std::clamp(static_cast<int>(std::lround(v * scale.y)), 0, t.Height()); };
        // Screen y grows upwards and capture rows downwards, so top and bottom swap. In a capture
        // 100 rows high at scale 1, y from 10 to 30 becomes rows 70 to 90, the end row excluded.
        return {clampX(r.xMin()), t.Height() - clampY(r.yMax()), clampX(r.xMax()), t.Height() - clampY(r.yMin())};
    }
    // A capture need not have the screen's size: one 540 wide for a 1080 screen gives 0.5.
    Vector2 Scale(const Texture& t) const { return {t.Width() / m_Screen.width, t.Height() / m_Screen.height}; }

    // Covered by a later graphic of half opacity or more: a dialog's backdrop, the page on top.
    void MarkCovered() {
        for (std::size_t i = 0; i < m_Drawn.size(); ++i) {
            Drawn& d = m_Drawn[i];
            for (std::size_t j = i + 1; j < m_Drawn.size() && !d.hidden; ++j) {
                const Drawn& over = m_Drawn[j];
                // One graphic alone must contain the whole shown part; two that each cover half do
                // not hide it. Texts never count as cover, nor does an ancestor's graphic, even
                // when sorted later.
                d.hidden = !over.text && over.alpha >= kCoveredAlpha && Inside(d.shown, over.shown, 0) &&
                           !IsAncestor(d.graphic->Owner(), over.graphic->Owner());
            }
        }
    }
    static bool IsAncestor(const SceneObject& child, const SceneObject& maybe) {
        for (const SceneObject* p = child.Parent(); p; p = p->Parent()) {
            if (p == &maybe) return true;
        }
        return false;
    }

    // Inside a control that is switched off (WCAG asks no contrast of inactive controls).
    static bool Inactive(const SceneObject& o) {
        // The walk begins at the object itself, so a text that carries the control counts too. A
        // disabled Selectable is passed over.
        for (const SceneObject* p = &o; p; p = p->Parent()) {
            if (const auto* s = p->GetComponent<Selectable>(); s && s->Enabled() && !s->IsInteractable()) return true;
        }
        return false;
    }

    void CheckPlace(const Drawn& d) {
        const SceneObject& o = d.graphic->Owner();
        const Camera* camera = m_Cameras.at(d.graphic);
        // Turns the tolerance into screen pixels: 2 reference pixels are 1 pixel on a screen 540
        // wide.
        const float slack = kTolerance / m_RefScale;
        // Climbs to the nearest ancestor that Collect kept; plain grouping objects draw nothing
        // and so set no edge a player could see.
        const SceneObject* parent = o.Parent();
        while (parent && !m_Drawing.contains(parent)) parent = parent->Parent();
        Rect visible = m_Screen;
        std::string where = "the screen";
        if (parent) {
            visible = RectOnScreen(camera, static_cast<const RectTransform&>(parent->GetTransform()));
            where = "\"" + parent->Name() + "\"";
        }
        // Masks that are not scroll views cut the visible rectangle too.
        for (const SceneObject* p = o.Parent(); p; p = p->Parent()) {
            const auto* mask = p->GetComponent<RectMask2D>();
            if (mask && mask->Enabled() && !IsScrollViewport(*p)) {
                visible = canvas_walk::Intersect(visible, RectOnScreen(camera, static_cast<const RectTransform&>(p->GetTransform())));
            }
        }
        visible = canvas_walk::Intersect(visible, m_Screen);
        // The shown part would hide the fault, being already cut by every mask. With glyphs from x
        // 100 to 300 and a plain mask ending at 250, shown ends at 250 and would pass, while
        // scrolled still ends at 300.
        const Rect ink = d.scrolled;
        if (!Inside(ink, visible, slack)) {
            Fault(d, fmt::format("leaves {}: glyphs at {} reach outside its rectangle {}", where, Describe(ink), Describe(visible)));
        }
    }

    void CheckContrast(const Drawn& d, const Texture& behind) {
        const Color own = d.text->GetColor() * d.text->Tint();
        const float a = std::clamp(d.alpha, 0.0f, 1.0f);
        const Area area = PixelsOf(d.shown, behind, Scale(behind));
        std::vector<float> ratios;
        for (int y = area.y0; y < area.y1; ++y) {
            for (int x = area.x0; x < area.x1; ++x) {
                const Color bg = behind.GetPixel(x, y).ToColor();
                // Compares the colour a player sees, the text blended over this pixel, with the
                // pixel itself; a faint text therefore scores low whatever its own colour.
                ratios.push_back(ContrastRatio(Color::Lerp(bg, own, a), bg));
            }
        }
        // An area narrower than a pixel can round to nothing, and size() - 1 below would wrap.
        if (ratios.empty()) return;
        // Index of the ratio that about 80% of the pixels reach. For 1000 pixels, 999 * 0.2 is cut
        // to 199, leaving 800 pixels after it with an equal or higher ratio. Only this one place
        // needs to be in order, so nth_element does instead of a full sort.
        const std::size_t at = static_cast<std::size_t>(static_cast<float>(ratios.size() - 1) * (1 - kPassingShare));
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(at), ratios.end());
        const float ratio = ratios[at];
        const float size = ReferenceFontSize(d);
        // Bold text counts as large sooner: at 60 reference pixels a bold text is large and a
        // regular one is body text.
        const bool large = size >= (d.text->Bold() ? kLargeBoldSize : kLargeSize);
        const float needed = large ? kLargeTextContrast : kBodyTextContrast;
        if (ratio < needed) {
            Fault(d, fmt::format("contrast {:.2f}:1 with what is behind it, under {:.1f}:1 ({} text of {:.0f} px)", ratio,
                                 needed, large ? "large" : "body", size));
        }
    }

    // The font size used, in reference pixels (the 1080-pixel-wide screen).
    float ReferenceFontSize(const Drawn& d) const {
        const Camera* camera = m_Cameras.at(d.graphic);
        const Matrix4x4& m = d.graphic->GetTransform().LocalToWorld();
        const Vector2 a = RectTransformUtility::WorldToScreenPoint(camera, m.MultiplyPoint({0, 0, 0}));
        const Vector2 b = RectTransformUtility::WorldToScreenPoint(camera, m.MultiplyPoint({0, 1, 0}));
        // Measures one local unit upwards on the screen, so canvas scale, object scale and
        // rotation are all included. A size of 30 at 2 pixels per unit on a screen 540 wide gives
        // 30 * 2 * 2 = 120.
        const float pixelsPerUnit = std::hypot(b.x - a.x, b.y - a.y);
        // The size the layout settled on wins over the one asked for, once there is one.
        const int used = d.text->CurrentLayout().fontSize > 0 ? d.text->CurrentLayout().fontSize : d.text->FontSize();
        return static_cast<float>(used) * pixelsPerUnit * m_RefScale;
    }

    void CheckOverlaps() {
        const float slack = kTolerance / m_RefScale;
        std::vector<const Drawn*> texts;
        for (const Drawn& d : m_Drawn) {
            if (d.text && !d.hidden) texts.push_back(&d);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const Rect both = canvas_walk::Intersect(texts[i]->shown, texts[j]->shown);
                // Both sides must exceed the slack, so texts that touch along a thin strip pass.
                // Each pair is met once, and the fault goes to the text drawn later.
                if (both.width > slack && both.height > slack) {
                    Fault(*texts[j], fmt::format("overlaps the text {} by {:.0f}x{:.0f} px", texts[i]->graphic->Owner().Path(),
                                                 both.width, both.height));
                }
            }
        }
    }

    static std::string Describe(const Rect& r) {
        return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", r.xMin(), r.yMin(), r.xMax(), r.yMax());
    }
    void Fault(const Drawn& d, std::string what) { m_Report.faults.push_back({d.graphic->Owner().Path(), std::move(what)}); }

    Runtime& m_Runtime;
    LayoutReport& m_Report;
    Rect m_Screen;
    float m_RefScale = 1;
    std::vector<Drawn> m_Drawn;  // in drawing order
    std::unordered_map<const SceneObject*, const Drawn*> m_Drawing;
    // Each canvas has its own event camera, kept per graphic for the later projections.
    std::unordered_map<const Graphic*, const Camera*> m_Cameras;
};

}  // namespace

std::string LayoutReport::Describe() const {
    // Without faults there is no line break; otherwise every line ends with one, the last
    // included.
    if (faults.empty()) return "no faults";
    std::string out;
    for (const LayoutFault& f : faults) out += f.node + ": " + f.what + "\n";
    return out;
}

LayoutReport CheckLayout(Runtime& runtime) {
    LayoutReport report;
    // The checker lives for this statement only, so its pointers into the scene do not outlast the
    // check.
    Checker(runtime, report).Run();
    return report;
}

}  // namespace engine
