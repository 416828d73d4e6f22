/*
 * Maps one slider value v from 0 to 2 onto three pictures and three label texts. Both UpdateValue
 * methods place item i by its distance from v, pictures along x and labels along y, so the item
 * whose index equals v sits at 0. Nothing is remembered between calls, so any value may follow any
 * other.
 */
#include "hub/info/difficulty_face.h"

#include "engine/core/scene_object.h"

namespace hub {
namespace {

void SetAlpha(engine::Graphic* g, float a) {
    if (!g) return;
    engine::Color c = g->GetColor();
    c.a = a;
    g->SetColor(c);
}

void SetWhite(engine::Image* img, float a) {
    if (img) img->SetColor({1, 1, 1, a});
}

void SetX(engine::Component* c, float x) {
    if (c) c->GetTransform().SetLocalPosition({x, 0, 0});
}

// Pins x to 0 and squashes only the height, which makes a label look as if it rolls away over an
// edge.
void SetYAndScale(engine::Component* c, float y, float s) {
    if (!c) return;
    c->GetTransform().SetLocalPosition({0, y, 0});
    c->GetTransform().SetLocalScale({1, s, 1});
}

}  // namespace

const engine::TypeInfo& DifficultyFace::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<DifficultyFace>("DifficultyFace", &engine::Behaviour::StaticType())
            .Field("easy", &DifficultyFace::easy)
            .Field("medium", &DifficultyFace::medium)
            .Field("hard", &DifficultyFace::hard)
            .Field("interval", &DifficultyFace::interval);
    return info;
}

// Each x equals (index - v) * interval. With v = 0.25 and 465, easy is at -116.25 with alpha 0.75,
// medium at 348.75 with alpha 0.25, hard at 813.75 and unseen.
void DifficultyFace::UpdateValue(float v) {
    const float I = interval;
    if (v < 1) {
        SetWhite(easy.Get(), 1 - v), SetWhite(medium.Get(), v), SetWhite(hard.Get(), 0);
        SetX(easy.Get(), -I * v), SetX(medium.Get(), I - I * v), SetX(hard.Get(), 2 * I - I * v);
    } else if (v == 1) {
        SetWhite(easy.Get(), 0), SetWhite(medium.Get(), 1), SetWhite(hard.Get(), 0);
        SetX(easy.Get(), -I), SetX(medium.Get(), 0), SetX(hard.Get(), I);
    } else {
        const float w = v - 1;
        SetWhite(easy.Get(), 0), SetWhite(medium.Get(), 1 - w), SetWhite(hard.Get(), w);
        SetX(easy.Get(), -I - I * w), SetX(medium.Get(), -I * w), SetX(hard.Get(), I - I * w);
    }
}

const engine::TypeInfo& DifficultyLabel::StaticType() {
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<DifficultyLabel>("DifficultyLabel", &engine::Behaviour::StaticType())
            .Field("easy", &DifficultyLabel::easy)
            .Field("medium", &DifficultyLabel::medium)
            .Field("hard", &DifficultyLabel::hard)
            .Field("interval", &DifficultyLabel::interval);
    return info;
}

// Runs the other way from the pictures: y is (v - index) * interval. With v = 0.5 and 60, easy is
// at 30, medium at -30, both at half height, and hard at -90 with height 0.
void DifficultyLabel::UpdateValue(float v) {
    const float I = interval;
    if (v < 1) {
        SetYAndScale(easy.Get(), I * v, 1 - v), SetYAndScale(medium.Get(), I * v - I, v);
        SetYAndScale(hard.Get(), I * v - 2 * I, 0);
        SetAlpha(easy.Get(), 1 - v), SetAlpha(medium.Get(), v), SetAlpha(hard.Get(), 0);
    } else if (v == 1) {
        SetYAndScale(easy.Get(), I, 0), SetYAndScale(medium.Get(), 0, 1), SetYAndScale(hard.Get(), -I, 0);
        // Easy's alpha is left untouched from here up; its y scale of 0 is what hides it.
        SetAlpha(medium.Get(), 1), SetAlpha(hard.Get(), 0);
    } else {
        const float w = v - 1;
        SetYAndScale(easy.Get(), I + I * w, 0), SetYAndScale(medium.Get(), I * w, 1 - w);
        SetYAndScale(hard.Get(), I * w - I, w);
        SetAlpha(medium.Get(), 1 - w), SetAlpha(hard.Get(), w);
    }
}

void DifficultyLabel::UpdateAngle(engine::Transform& tf, float angle) {
    tf.SetLocalEulerAngles({angle, 0, 0});
}

}  // namespace hub
