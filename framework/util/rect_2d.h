#pragma once
// A rectangle given by its centre and size, with its bounds kept beside them: every setter and
// the constructor recompute m_MinX = m_X - m_Width * 0.5, m_MaxX = m_X + m_Width * 0.5, and the
// same on y with m_Height.

namespace fw {

class Rect2D {
public:
    Rect2D(float x, float y, float width, float height);

    float x() const { return m_X; }
    float y() const { return m_Y; }
    float width() const { return m_Width; }
    float height() const { return m_Height; }
    void x(float value);
    void y(float value);
    void width(float value);
    void height(float value);

    float xMin() const { return m_MinX; }
    float xMax() const { return m_MaxX; }
    float yMin() const { return m_MinY; }
    float yMax() const { return m_MaxY; }

    // Recomputes the four bounds.
    void UpdateValue();
    // Edges included.
    bool IsInRect(float x, float y) const;

private:
    float m_X, m_Y, m_Width, m_Height;
    float m_MinX = 0, m_MinY = 0, m_MaxX = 0, m_MaxY = 0;
};

}  // namespace fw
