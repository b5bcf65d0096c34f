/*
 * Builds value tweens over a material's whole colour or its alpha alone. The lambdas lock a weak
 * pointer on each call, so a waiting tween does not keep the material alive.
 */
#include "engine/tween/MaterialTweens.h"

#include "engine/render/Material.h"

namespace td {

std::shared_ptr<ValueTween<Vec4>> MaterialTweens::Color(const std::shared_ptr<Material>& material, td::Color end,
                                                        float duration) {
    std::weak_ptr<Material> weak = material;
    auto t = Tweens::To<Vec4>(
        [weak] {
            auto m = weak.lock();
            return m ? m->color.ToVec4() : Vec4(0);
        },
        [weak](const Vec4& c) {
            if (auto m = weak.lock()) m->color = td::Color(c.x, c.y, c.z, c.w);
        },
        end.ToVec4(), duration);
    // Checked before each step: without it, a tween of a lost material would run on, write nothing
    // and still fire its completion callback.
    t->SetAliveCheck([weak] { return !weak.expired(); });
    return t;
}

// Leaves red, green and blue free for others to change meanwhile.
std::shared_ptr<ValueTween<float>> MaterialTweens::Fade(const std::shared_ptr<Material>& material, float alpha,
                                                        float duration) {
    std::weak_ptr<Material> weak = material;
    auto t = Tweens::To<float>(
        [weak] {
            auto m = weak.lock();
            return m ? m->color.a : 0.0f;
        },
        [weak](const float& a) {
            if (auto m = weak.lock()) m->color.a = a;
        },
        alpha, duration);
    t->SetAliveCheck([weak] { return !weak.expired(); });
    return t;
}

} // namespace td
