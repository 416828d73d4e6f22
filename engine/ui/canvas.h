#pragma once
// Canvas: the root of a tree of UI graphics, and the render source that hands their meshes to the
// renderer. A root canvas (one with no canvas above it) places itself:
//  - ScreenSpaceOverlay: its rect covers the screen, one canvas unit = scaleFactor pixels, drawn on
//    top by the last camera (highest depth); its world units are screen pixels.
//  - ScreenSpaceCamera: its rect fills worldCamera's view at planeDistance in front of it, with
//    the same canvas units; without a camera it behaves as an overlay.
//  - WorldSpace: its rect transform is left alone; every camera that sees its layer draws it.
// A nested canvas draws with its root's placement; with overrideSorting it takes its own sorting
// layer and order, otherwise its parent's. A disabled canvas hides everything below it.
// Graphics draw in hierarchy order (later on top): the depth-first position of their object in
// the scene, the same order world renderers use.

#include <string>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "engine/render/render_source.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UIBehaviour, public RenderSource {
    TOVEX_COMPONENT_TYPE()

public:
    Canvas() = default;
    ~Canvas() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;        // world units in front of worldCamera
    bool pixelPerfect = false;        // recorded; drawing does not snap
    float referencePixelsPerUnit = 100;

    const std::string& SortingLayerName() const { return m_SortingLayerName; }
    void SetSortingLayerName(std::string name);
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value);
    // Canvas units to the root's placement units (pixels for screen-space canvases). Set by the
    // canvas scaler for root canvases; nested canvases report their root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);

    bool IsRootCanvas() const;
    // The topmost canvas above (or this one).
    Canvas& RootCanvas() const;
    // The nearest canvas strictly above this one.
    Canvas* ParentCanvas() const;
    // Sorting actually used: own when root or overriding, else the parent canvas's.
    int EffectiveSortingLayer() const;
    int EffectiveSortingOrder() const;
    // The camera pointer events are converted through (nullptr for overlays).
    Camera* EventCamera() const;
    RectTransform& GetRectTransform() const;

    // Places a root canvas for the current screen (the update registry calls it each frame).
    void UpdatePlacement();
    void Collect(const Camera& camera, DrawList& out) override;

    // The canvas nearest above `object` (or on it), enabled or not.
    static Canvas* Of(const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class CanvasScaler;
    std::string m_SortingLayerName = "Default";
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1;
    Ref<CanvasScaler> m_Scaler;
};

}  // namespace engine
