/*
 * Turns live fruits into plain records for saving, and keeps an aim point inside the box. The
 * helpers hold no state; CreateWatermelonCache builds its list by calling CreateFruitCache for
 * each fruit still alive.
 */
#include "games/arcade/watermelon/watermelon_helper.h"

#include "games/arcade/watermelon/fruit.h"
#include "games/arcade/watermelon/watermelon_rules.h"

namespace games::watermelon {

WatermelonCache WatermelonHelper::CreateWatermelonCache(int score, const std::vector<engine::Ref<Fruit>>& fruits) {
    WatermelonCache cache;
    cache.score = score;
    for (const engine::Ref<Fruit>& f : fruits) {
        if (f) cache.fruits.push_back(CreateFruitCache(*f));
    }
    return cache;
}

FruitCache WatermelonHelper::CreateFruitCache(const Fruit& fruit) {
    const engine::Vector2 p = fruit.BoxPosition();
    FruitCache cache;
    cache.level = fruit.level;
    cache.drop = fruit.IsDrop();
    cache.x = p.x;
    cache.y = p.y;
    // The box position has no depth, so z is stored as 0, which CheckCache accepts.
    cache.z = 0;
    cache.isCollisionGround = fruit.IsCollisionGround();
    cache.isCollisionEnter = fruit.IsCollisionEnter();
    return cache;
}

void WatermelonHelper::FormatWorldPosition(const Fruit& fruit, float left, float right, engine::Vector2& position) {
    position.x = ClampFruitX(position.x, fruit.HalfWidth(), left, right);
}

}  // namespace games::watermelon
