#pragma once
// Image: a graphic that shows a sprite (or a plain colour without one) over its rect.
//  - Simple: the sprite stretched over the rect (preserveAspect fits it inside, centred on the
//    pivot's fraction).
//  - Sliced: nine-slice by the sprite's border; borders keep their size (pixels / pixels-per-unit
//    in canvas units) and the centre stretches. Without a border it draws as Simple.
//  - Filled: only fillAmount (clamped to 0..1) of the image shows, cut horizontally, vertically,
//    or radially around a corner (90), an edge's middle (180) or the centre (360), starting from
//    fillOrigin and going clockwise or not.
// As a layout element it prefers the sprite's native size.

#include <string>

#include "engine/core/field_table.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"

namespace engine {

struct NamedSprite;

class Image : public Graphic, public ILayoutElement {
    TOVEX_COMPONENT_TYPE()

public:
    enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 corners
    // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; radial 180 edges 0 bottom, 1 left,
    // 2 top, 3 right; radial 360 starts 0 bottom, 1 right, 2 top, 3 left.

    const SpritePtr& GetSprite() const { return m_Sprite; }
    void SetSprite(SpritePtr sprite);
    // The sprite name the template gave when no sprite answered it (the image then draws as a
    // plain colour), else empty; written back as the "sprite" field. Setting a sprite clears it.
    const std::string& MissingSpriteName() const { return m_MissingSprite; }
    ImageType GetImageType() const { return m_Type; }
    void SetImageType(ImageType type);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool clockwise);
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value);
    bool fillCenter = true;

    // Sets the rect's size to the sprite's size in canvas units.
    void SetNativeSize();
    TexturePtr MainTexture() const override;
    // Canvas units per sprite pixel: the canvas's reference pixels per unit over the sprite's.
    float PixelsPerUnit() const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    void Simple(VertexHelper& vh, Rect r) const;
    void Sliced(VertexHelper& vh, Rect r) const;
    void Filled(VertexHelper& vh, Rect r) const;
    Rect DrawingRect() const;
    Rect SpriteUv() const;
    NamedSprite SpriteField() const;
    void SetSpriteField(NamedSprite sprite);

    SpritePtr m_Sprite;
    std::string m_MissingSprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1;
    int m_FillOrigin = 0;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};

}  // namespace engine
