/*
 * Keeps a centre-and-size rectangle and its cached bounds in step, so a point test is at most four
 * comparisons.
 */
#include "framework/util/rect_2d.h"

namespace fw {

Rect2D::Rect2D(float x, float y, float width, float height) : m_X(x), m_Y(y), m_Width(width), m_Height(height) {
    UpdateValue();
}

void Rect2D::x(float value) {
    m_X = value;
    UpdateValue();
}

void Rect2D::y(float value) {
    m_Y = value;
    UpdateValue();
}

void Rect2D::width(float value) {
    m_Width = value;
    UpdateValue();
}

void Rect2D::height(float value) {
    m_Height = value;
    UpdateValue();
}

// Centre 10 with width 4 gives 8 to 12; a negative width puts min above max, and IsInRect then
// accepts no point.
void Rect2D::UpdateValue() {
    m_MinX = m_X - m_Width * 0.5f;
    m_MaxX = m_X + m_Width * 0.5f;
    m_MinY = m_Y - m_Height * 0.5f;
    m_MaxY = m_Y + m_Height * 0.5f;
}

bool Rect2D::IsInRect(float x, float y) const { return m_MinX <= x && x <= m_MaxX && m_MinY <= y && y <= m_MaxY; }

}  // namespace fw
