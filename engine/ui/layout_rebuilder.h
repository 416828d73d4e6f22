#pragma once
// Layout rebuilds. Marking a rect finds its layout root (the topmost ancestor reached through
// parents that hold an active layout group) and queues it for the next frame's rebuild; a rebuild
// computes element sizes bottom-up and lets controllers set rects top-down, horizontally first.

namespace engine {

class RectTransform;

namespace LayoutRebuilder {

// Queues the layout that `rect` takes part in for the frame's rebuild.
void MarkLayoutForRebuild(RectTransform& rect);
// Rebuilds the layout below and including `root` now.
void ForceRebuildLayoutImmediate(RectTransform& root);

}  // namespace LayoutRebuilder
}  // namespace engine
