#pragma once
// Texture: RGBA8 pixels in memory (row 0 at the top), shared by sprites and materials. The window
// back end uploads a texture to the GPU when its version changes. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

class Texture {
public:
    Texture(int width, int height, Color32 fill = {0, 0, 0, 0});
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    FilterMode Filter() const { return m_Filter; }
    void SetFilter(FilterMode f) { m_Filter = f; }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    const std::vector<Color32>& Pixels() const { return m_Pixels; }
    std::vector<Color32>& MutablePixels() {
        ++m_Version;
        return m_Pixels;
    }
    // Increases on every change of the pixels.
    std::uint64_t Version() const { return m_Version; }

private:
    int m_Width;
    int m_Height;
    std::string m_Name;
    FilterMode m_Filter = FilterMode::Bilinear;
    std::vector<Color32> m_Pixels;
    std::uint64_t m_Version = 1;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
