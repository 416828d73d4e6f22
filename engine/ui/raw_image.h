#pragma once
// RawImage: a graphic that shows a texture (or a plain colour without one); uvRect picks the part
// of the texture shown, in 0..1 texture coordinates (v = 0 at the bottom).

#include "engine/core/field_table.h"
#include "engine/ui/graphic.h"

namespace engine {

class RawImage : public Graphic {
    TOVEX_COMPONENT_TYPE()

public:
    const TexturePtr& GetTexture() const { return m_Texture; }
    void SetTexture(TexturePtr texture);
    Rect UvRect() const { return m_UvRect; }
    void SetUvRect(Rect uv);
    // Sets the rect's size to the shown part of the texture in pixels.
    void SetNativeSize();
    TexturePtr MainTexture() const override { return m_Texture; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    TexturePtr m_Texture;
    Rect m_UvRect{0, 0, 1, 1};
};

}  // namespace engine
