/*
 * Shows one life as a full or an empty picture and plays the loss when it goes from the first to
 * the second. _isFull decides whether the loss plays, so emptying an empty heart again only sets
 * the sprite. The moving part is a throwaway copy; the heart's own image changes at once.
 */
#include "games/logic/sudoku/sudoku_heart.h"

#include "engine/core/scene_object.h"
#include "engine/render/render_codecs.h"
#include "engine/tween/transform_tweens.h"
#include "framework/ui/tween_kit.h"

namespace games::sudoku {

const engine::TypeInfo& SudokuHeart::StaticType() {
    static const engine::TypeInfo info = engine::TypeInfo::Make<SudokuHeart>("SudokuHeart", &engine::UIBehaviour::StaticType())
                                             .Field("heart", &SudokuHeart::heart)
                                             .Field("full", &SudokuHeart::full)
                                             .Field("empty", &SudokuHeart::empty)
                                             .Field("anim", &SudokuHeart::anim);
    return info;
}

void SudokuHeart::UpdateToFull() {
    _isFull = true;
    if (engine::Image* image = heart.Get(); image && full) image->SetSprite(full);
}

void SudokuHeart::FullToEmpty() {
    engine::Image* image = heart.Get();
    if (image && empty) image->SetSprite(empty);
    if (_isFull && image) {
        engine::SceneObject& copy = engine::Instantiate(image->Owner(), &image->Owner(), false);
        // The copy hangs under the heart's own image object, so position zero and scale one lay it
        // exactly over the heart.
        copy.SetName("Loss");
        copy.GetTransform().SetLocalPosition({0, 0, 0});
        copy.GetTransform().SetLocalScale({1, 1, 1});
        if (auto* picture = copy.GetComponent<engine::Image>()) {
            if (anim) picture->SetSprite(anim);
            engine::Transform& t = copy.GetTransform();
            engine::DoScale(t, kGrow, kGrowSeconds);
            // Both scale tweens drive the same value, so this one waits 0.2 + 0.3 = 0.5 s and ends
            // at 1.0 s.
            engine::DoScale(t, 0.0f, kLeaveSeconds).SetDelay(kGrowSeconds + kLeaveDelay);
            engine::DoLocalMoveY(t, kRise, kLeaveSeconds).SetDelay(kGrowSeconds + kLeaveDelay);
            // The callback keeps a Ref, since the copy may be gone before the fade ends.
            const engine::Ref<engine::Image> ref(picture);
            fw::TweenKit::DoFade(*picture, 0, kLeaveSeconds).SetDelay(kGrowSeconds + kLeaveDelay).OnComplete([ref] {
                if (engine::Image* p = ref.Get()) engine::Destroy(&p->Owner());
            });
        }
    }
    _isFull = false;
}

}  // namespace games::sudoku
