/*
 * Draws a texture region as one quad filling the rect, tinted with the graphic's colour. A changed
 * texture or UV rect only marks the vertices dirty; OnPopulateMesh builds the quad from the
 * current values.
 */
#include "engine/ui/raw_image.h"

#include "engine/render/render_codecs.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& RawImage::StaticType() {
    static const TypeInfo info = TypeInfo::Make<RawImage>("RawImage", &Graphic::StaticType())
                                     .Field("texture", &RawImage::m_Texture)
                                     .Field("uvRect", &RawImage::m_UvRect);
    return info;
}

void RawImage::SetTexture(TexturePtr texture) {
    if (texture == m_Texture) return;
    m_Texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect uv) {
    if (uv == m_UvRect) return;
    m_UvRect = uv;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!m_Texture) return;
    RectTransform& rt = GetRectTransform();
    // Joining the anchors first makes the size delta the whole size. A texture 256 wide with a UV
    // width of 0.5 then gives a rect 128 wide.
    rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta({m_Texture->Width() * m_UvRect.width, m_Texture->Height() * m_UvRect.height});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetRectTransform().GetRect();
    const Color32 c = Color32::From(m_Color);
    const Rect uv = m_UvRect;
    vh.AddVert({r.xMin(), r.yMin(), 0}, c, {uv.xMin(), uv.yMin()});
    vh.AddVert({r.xMin(), r.yMax(), 0}, c, {uv.xMin(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMax(), 0}, c, {uv.xMax(), uv.yMax()});
    vh.AddVert({r.xMax(), r.yMin(), 0}, c, {uv.xMax(), uv.yMin()});
    // The corners run from bottom-left over the top to bottom-right, and both triangles share the
    // diagonal 0-2. The indices start at 0, so they refer to the first vertices in the helper.
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

}  // namespace engine
