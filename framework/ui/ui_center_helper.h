#pragma once
// UICenterHelper: centres an icon and a text beside it as one group on x = 0 of their parent
// (for a text whose pivot is at its left edge); `offset` is the gap between them in canvas units.
namespace engine {
class Image;
class Text;
}  // namespace engine

namespace fw {

struct UICenterHelper {
    static void CenterImageWithText(engine::Image& image, engine::Text& text, float offset);
};

}  // namespace fw
