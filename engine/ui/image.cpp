/*
 * Turns a sprite, or a plain coloured rect without one, into quads for the UI mesh. The setters
 * store state and mark the graphic dirty; OnPopulateMesh later works out the drawing rect and
 * passes it to the routine for the image type. Positions and texture coordinates are cut by the
 * same fractions, so a partly filled image is cropped rather than squeezed. Quad corners run
 * bottom-left, top-left, top-right, bottom-right, and the radial code depends on that order.
 * Preferred sizes come from the sprite's pixel size and the canvas scale.
 */
#include "engine/ui/image.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const TypeInfo& Image::StaticType() {
    // The sprite goes through a getter and setter pair instead of a member pointer, because its
    // value also carries the name of a sprite that was not found.
    static const TypeInfo info = TypeInfo::Make<Image>("Image", &Graphic::StaticType())
                                     .Property("sprite", &Image::SpriteField, &Image::SetSpriteField)
                                     .Field("type", &Image::m_Type)
                                     .Field("fillMethod", &Image::m_FillMethod)
                                     .Field("fillAmount", &Image::m_FillAmount)
                                     .Field("fillOrigin", &Image::m_FillOrigin)
                                     .Field("fillClockwise", &Image::m_FillClockwise)
                                     .Field("preserveAspect", &Image::m_PreserveAspect)
                                     .Field("fillCenter", &Image::fillCenter);
    return info;
}

void Image::SetSprite(SpritePtr sprite) {
    // Cleared before the equality test, so that setting null over an already null sprite still
    // drops the missing name.
    m_MissingSprite.clear();
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    // Dirties more than the vertices, since the sprite also decides the texture and the preferred
    // size.
    SetAllDirty();
}

NamedSprite Image::SpriteField() const { return {m_Sprite, m_MissingSprite}; }

void Image::SetSpriteField(NamedSprite sprite) {
    // SetSprite clears the missing name, so the name has to be stored after this call.
    SetSprite(std::move(sprite.sprite));
    m_MissingSprite = std::move(sprite.missing);
}

void Image::SetImageType(ImageType type) {
    if (type == m_Type) return;
    m_Type = type;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == m_FillMethod) return;
    m_FillMethod = method;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on an image already at 1 changes
    // nothing and dirties nothing.
    amount = Clamp01(amount);
    if (amount == m_FillAmount) return;
    m_FillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin == m_FillOrigin) return;
    m_FillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == m_FillClockwise) return;
    m_FillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (value == m_PreserveAspect) return;
    m_PreserveAspect = value;
    SetVerticesDirty();
}

TexturePtr Image::MainTexture() const { return m_Sprite ? m_Sprite->GetTexture() : nullptr; }

float Image::PixelsPerUnit() const {
    const Canvas* c = GetCanvas();
    const float reference = c ? c->referencePixelsPerUnit : 100.0f;
    const float own = m_Sprite ? m_Sprite->PixelsPerUnit() : 100.0f;
    // A reference of 100 and a sprite at 200 pixels per unit give 0.5, so 64 sprite pixels span 32
    // canvas units. A sprite value of zero or less falls back to 1 instead of dividing by it.
    return own > 0 ? reference / own : 1.0f;
}

float Image::PreferredWidth() const { return m_Sprite ? m_Sprite->GetRect().width * PixelsPerUnit() : 0; }
float Image::PreferredHeight() const { return m_Sprite ? m_Sprite->GetRect().height * PixelsPerUnit() : 0; }

void Image::SetNativeSize() {
    if (!m_Sprite) return;
    RectTransform& rt = GetRectTransform();
    // Bringing both anchors together makes the size delta the full size, not an addition to a
    // stretched span.
    rt.SetAnchorMax(rt.AnchorMin());
    rt.SetSizeDelta({PreferredWidth(), PreferredHeight()});
    SetAllDirty();
}

Rect Image::SpriteUv() const { return m_Sprite ? m_Sprite->UvRect() : Rect{0, 0, 1, 1}; }

Rect Image::DrawingRect() const {
    Rect r = GetRectTransform().GetRect();
    if (!m_PreserveAspect || !m_Sprite) return r;
    const Rect sr = m_Sprite->GetRect();
    // Empty sizes would make the ratios below divide by zero, so the rect is returned unfitted.
    if (sr.width <= 0 || sr.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteRatio = sr.width / sr.height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = GetRectTransform().Pivot();
    // The relatively wider sprite keeps the full width and loses height. A 200 x 100 sprite in a
    // 100 x 100 rect gets height 50, and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        const float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = DrawingRect();
    switch (m_Type) {
        case ImageType::Simple: Simple(vh, r); break;
        case ImageType::Sliced:
            // Sliced reads the sprite without checking it for null, so this test is its
            // precondition.
            if (m_Sprite && m_Sprite->HasBorder()) Sliced(vh, r);
            else Simple(vh, r);
            break;
        case ImageType::Filled: Filled(vh, r); break;
    }
}

namespace {
void AddQuad(VertexHelper& vh, const Vector2 (&xy)[4], const Vector2 (&uv)[4], Color32 c) {
    const UIVertex q[4] = {{xy[0], c, uv[0], {}}, {xy[1], c, uv[1], {}}, {xy[2], c, uv[2], {}}, {xy[3], c, uv[3], {}}};
    vh.AddUIVertexQuad(q);
}

void AddRectQuad(VertexHelper& vh, Vector2 p0, Vector2 p1, Vector2 t0, Vector2 t1, Color32 c) {
    const Vector2 xy[4] = {{p0.x, p0.y}, {p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}};
    const Vector2 uv[4] = {{t0.x, t0.y}, {t0.x, t1.y}, {t1.x, t1.y}, {t1.x, t0.y}};
    AddQuad(vh, xy, uv, c);
}

// Cuts a quad's corners so that only `cos`/`sin` of the right angle at `corner` remains.
void RadialCut(Vector2 (&xy)[4], float cos, float sin, bool invert, int corner) {
    // i0 is the pivot of the cut and i2 the corner opposite. From an even corner i1 is the
    // vertical neighbour and i3 the horizontal one; from an odd corner they swap, which is why the
    // two branches mirror each other.
    const int i0 = corner, i1 = (corner + 1) % 4, i2 = (corner + 2) % 4, i3 = (corner + 3) % 4;
    if ((corner & 1) == 1) {
        // Dividing by the larger value puts the end of the cut on the quad's edge. At 30 degrees,
        // cos 0.866 and sin 0.5 become 1 and 0.577, so the cut leaves through the vertical side at
        // 57.7% of the height. At 45 degrees both become 1 and it passes through i2.
        if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i1].x = LerpUnclamped(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        } else if (cos > sin) {
            sin /= cos;
            cos = 1;
            if (!invert) {
                xy[i2].y = LerpUnclamped(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        } else {
            cos = sin = 1;
        }
        if (!invert) xy[i3].x = LerpUnclamped(xy[i0].x, xy[i2].x, cos);
        else xy[i1].y = LerpUnclamped(xy[i0].y, xy[i2].y, sin);
    } else {
        if (cos > sin) {
            sin /= cos;
            cos = 1;
            // When the kept part is a triangle, two corners move to the same point, so the result
            // still has four vertices.
            if (!invert) {
                xy[i1].y = LerpUnclamped(xy[i0].y, xy[i2].y, sin);
                xy[i2].y = xy[i1].y;
            }
        } else if (sin > cos) {
            cos /= sin;
            sin = 1;
            if (invert) {
                xy[i2].x = LerpUnclamped(xy[i0].x, xy[i2].x, cos);
                xy[i3].x = xy[i2].x;
            }
        } else {
            cos = sin = 1;
        }
        if (invert) xy[i3].y = LerpUnclamped(xy[i0].y, xy[i2].y, sin);
        else xy[i1].x = LerpUnclamped(xy[i0].x, xy[i2].x, cos);
    }
}

bool RadialCut(Vector2 (&xy)[4], Vector2 (&uv)[4], float fill, bool invert, int corner) {
    // False tells the caller to add no quad for this part.
    if (fill < 0.001f) return false;
    // Neighbours swap sides at odd corners, so the flag is flipped to keep the same turning
    // direction at all four.
    if ((corner & 1) == 1) invert = !invert;
    if (!invert && fill > 0.999f) return true;
    float angle = Clamp01(fill);
    // Without invert the part between the horizontal edge and the angle is kept, with invert the
    // part beyond it. A fill of 1/3 gives 30 degrees, or 60 inverted, which leaves the last 30.
    if (invert) angle = 1 - angle;
    angle *= 90 * kDeg2Rad;
    const float c = std::cos(angle), s = std::sin(angle);
    // Both arrays take the same cosine and sine, which keeps the texture in step with the cut
    // shape.
    RadialCut(xy, c, s, invert, corner);
    RadialCut(uv, c, s, invert, corner);
    return true;
}
}  // namespace

void Image::Simple(VertexHelper& vh, Rect r) const {
    const Rect uv = SpriteUv();
    AddRectQuad(vh, r.min(), r.max(), uv.min(), uv.max(), Color32::From(m_Color));
}

void Image::Sliced(VertexHelper& vh, Rect r) const {
    const Color32 c = Color32::From(m_Color);
    const Vector4 border = m_Sprite->Border();  // left, bottom, right, top in sprite pixels
    const float ppu = PixelsPerUnit();
    float l = border.x * ppu, b = border.y * ppu, rt = border.z * ppu, t = border.w * ppu;
    // Borders wider than the rect shrink in proportion.
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 20 and 20 in a width of 30 are scaled by 0.75 to 15 each, leaving a middle
        // column of no width.
        const float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        const float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    const Rect sr = m_Sprite->GetRect();
    const auto& tex = m_Sprite->GetTexture();
    const float tw = tex ? static_cast<float>(tex->Width()) : sr.width;
    const float th = tex ? static_cast<float>(tex->Height()) : sr.height;
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // Uses the border in sprite pixels, not the shrunken l and rt, so a squeezed border still
    // shows its whole part of the texture.
    const float us[4] = {sr.xMin() / tw, (sr.xMin() + border.x) / tw, (sr.xMax() - border.z) / tw, sr.xMax() / tw};
    const float vs[4] = {sr.yMin() / th, (sr.yMin() + border.y) / th, (sr.yMax() - border.w) / th, sr.yMax() / th};
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter && x == 1 && y == 1) continue;
            // Skips cells without area, such as a border of zero or a middle used up by shrunken
            // borders.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            AddRectQuad(vh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, c);
        }
    }
}

void Image::Filled(VertexHelper& vh, Rect r) const {
    if (m_FillAmount < 0.001f) return;
    const Color32 c = Color32::From(m_Color);
    const Rect uvRect = SpriteUv();
    float x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
    float u0 = uvRect.xMin(), v0 = uvRect.yMin(), u1 = uvRect.xMax(), v1 = uvRect.yMax();
    if (m_FillMethod == FillMethod::Horizontal) {
        const float fill = (u1 - u0) * m_FillAmount;
        // Origin 1 keeps the right end and other values keep the left. At 0.25 on a rect from 0 to
        // 200, origin 1 moves x0 to 150, and u0 moves by the same fraction.
        if (m_FillOrigin == 1) {
            x0 = x1 - (x1 - x0) * m_FillAmount;
            u0 = u1 - fill;
        } else {
            x1 = x0 + (x1 - x0) * m_FillAmount;
            u1 = u0 + fill;
        }
    } else if (m_FillMethod == FillMethod::Vertical) {
        const float fill = (v1 - v0) * m_FillAmount;
        if (m_FillOrigin == 1) {
            y0 = y1 - (y1 - y0) * m_FillAmount;
            v0 = v1 - fill;
        } else {
            y1 = y0 + (y1 - y0) * m_FillAmount;
            v1 = v0 + fill;
        }
    }
    Vector2 xy[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    Vector2 uv[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    const bool radial = m_FillMethod != FillMethod::Horizontal && m_FillMethod != FillMethod::Vertical;
    // A full radial fill needs no cutting, so it is drawn as one quad instead of several parts.
    if (!radial || m_FillAmount >= 1) {
        AddQuad(vh, xy, uv, c);
        return;
    }
    // Gives the corners of a sub-rectangle from fractions of the whole, for position and texture
    // alike, in the order RadialCut expects.
    auto part = [&](float fx0, float fy0, float fx1, float fy1, Vector2 (&pxy)[4], Vector2 (&puv)[4]) {
        const float px0 = LerpUnclamped(x0, x1, fx0), px1 = LerpUnclamped(x0, x1, fx1);
        const float py0 = LerpUnclamped(y0, y1, fy0), py1 = LerpUnclamped(y0, y1, fy1);
        const float pu0 = LerpUnclamped(u0, u1, fx0), pu1 = LerpUnclamped(u0, u1, fx1);
        const float pv0 = LerpUnclamped(v0, v1, fy0), pv1 = LerpUnclamped(v0, v1, fy1);
        pxy[0] = {px0, py0}, pxy[1] = {px0, py1}, pxy[2] = {px1, py1}, pxy[3] = {px1, py0};
        puv[0] = {pu0, pv0}, puv[1] = {pu0, pv1}, puv[2] = {pu1, pv1}, puv[3] = {pu1, pv0};
    };
    if (m_FillMethod == FillMethod::Radial90) {
        if (RadialCut(xy, uv, m_FillAmount, m_FillClockwise, m_FillOrigin)) AddQuad(vh, xy, uv, c);
        return;
    }
    if (m_FillMethod == FillMethod::Radial180) {
        for (int side = 0; side < 2; ++side) {
            float fx0, fx1, fy0, fy1;
            // Side 0 is the half that a clockwise fill enters first: left for a bottom origin, top
            // for left, right for top and bottom for right.
            const int even = m_FillOrigin > 1 ? 1 : 0;
            if (m_FillOrigin == 0 || m_FillOrigin == 2) {
                fy0 = 0, fy1 = 1;
                if (side == even) fx0 = 0, fx1 = 0.5f;
                else fx0 = 0.5f, fx1 = 1;
            } else {
                fx0 = 0, fx1 = 1;
                if (side == even) fy0 = 0.5f, fy1 = 1;
                else fy0 = 0, fy1 = 0.5f;
            }
            Vector2 pxy[4], puv[4];
            part(fx0, fy0, fx1, fy1, pxy, puv);
            // Each half covers 0.5 of the amount. At 0.75 clockwise, side 0 gets 1.5, clamped to
            // 1, and side 1 gets 0.5; counter-clockwise the two swap.
            const float val = m_FillClockwise ? m_FillAmount * 2 - static_cast<float>(side)
                                              : m_FillAmount * 2 - static_cast<float>(1 - side);
            // The corner formula picks the middle of the origin edge in both halves. For origin 0
            // the left half turns about its corner 3 and the right half about its corner 0, which
            // are the same point.
            if (RadialCut(pxy, puv, Clamp01(val), m_FillClockwise, (side + m_FillOrigin + 3) % 4)) AddQuad(vh, pxy, puv, c);
        }
        return;
    }
    for (int corner = 0; corner < 4; ++corner) {
        const float fx0 = corner < 2 ? 0.0f : 0.5f, fx1 = corner < 2 ? 0.5f : 1.0f;
        const float fy0 = (corner == 0 || corner == 3) ? 0.0f : 0.5f, fy1 = (corner == 0 || corner == 3) ? 0.5f : 1.0f;
        Vector2 pxy[4], puv[4];
        part(fx0, fy0, fx1, fy1, pxy, puv);
        // k is the quadrant's place in the clockwise sweep. With origin 0 the order is
        // bottom-left, top-left, top-right, bottom-right. At 0.6 clockwise the values 2.4 - k
        // clamp to 1, 1, 0.4 and 0.
        const int k = (corner + m_FillOrigin) % 4;
        const float val = m_FillClockwise ? m_FillAmount * 4 - static_cast<float>(k)
                                          : m_FillAmount * 4 - static_cast<float>(3 - k);
        // The corner opposite a quadrant's outer corner is the centre of the image, so the four
        // cuts share one pivot.
        if (RadialCut(pxy, puv, Clamp01(val), m_FillClockwise, (corner + 2) % 4)) AddQuad(vh, pxy, puv, c);
    }
}

}  // namespace engine
