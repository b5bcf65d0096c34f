/*
 * Moves a content rectangle inside a viewport by measuring both in the viewport's units and
 * shifting the content's anchored position. Moves go through MoveContent; BoundsOffset then tells
 * how far the content is from its limits, and the movement type decides whether that correction is
 * applied whole, in part or not at all. During a drag the event handlers place the content and
 * LateUpdate only measures its velocity; after the release LateUpdate glides, springs back or
 * stops.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask2D.h"

#include <algorithm>
#include <cmath>

namespace td {

void ScrollRect::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void ScrollRect::Start() {
    RectTransform* v = View();
    if (v && !v->gameObject()->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    Vec2 corners[4];
    // Going through the screen takes the content's scale, rotation and nesting into account, so
    // the result is the box around it as the viewport sees it.
    c->GetScreenCorners(corners);
    Vec2 lo(1e30f), hi(-1e30f);
    for (Vec2 s : corners) {
        Vec2 l;
        if (!v->ScreenToLocalPoint(s, l)) return {};
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    return {lo, hi - lo};
}

Vec2 ScrollRect::BoundsOffset() const {
    RectTransform* v = View();
    if (!content || !v) return Vec2(0);
    Rect view = v->rect(), c = ContentBounds();
    Vec2 off(0);
    for (int a = 0; a < 2; ++a) {
        bool enabled = a == 0 ? horizontal : vertical;
        if (!enabled) continue;
        if (c.size[a] <= view.size[a]) {
            // Content smaller than the view rests at the start: left, or top.
            off[a] = a == 0 ? view.min.x - c.min.x : view.max().y - c.max().y;
        } else if (c.min[a] > view.min[a]) {
            off[a] = view.min[a] - c.min[a];
        } else if (c.max()[a] < view.max()[a]) {
            // Content larger than the view can leave a gap at one end only. With the view ending
            // at 200 and the content at 150, the offset of 50 closes it.
            off[a] = view.max()[a] - c.max()[a];
        }
    }
    return off;
}

Vec2 ScrollRect::ContentPosition() const {
    RectTransform* v = View();
    if (!content || !v) return Vec2(0);
    Vec2 l(0);
    v->ScreenToLocalPoint(content->LocalToScreenPoint(Vec2(0)), l);
    return l;
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v || delta == Vec2(0)) return;
    // Viewport units to the content parent's units (the same when the content sits in the view).
    Vec2 s0 = v->LocalToScreenPoint(Vec2(0)), s1 = v->LocalToScreenPoint(delta);
    // Two points are converted and subtracted because ScreenToLocalPoint maps places, not
    // distances; the difference cancels the origins.
    Vec2 p0(0), p1(0);
    if (RectTransform* parent = c->parentRect()) {
        parent->ScreenToLocalPoint(s0, p0);
        parent->ScreenToLocalPoint(s1, p1);
    } else {
        p1 = delta;
    }
    c->SetAnchoredPosition(c->anchoredPosition() + (p1 - p0));
}

Vec2 ScrollRect::ClampDelta(Vec2 delta) const {
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    return delta;
}

// Dropping the old velocity also lets the smoothing in LateUpdate start from rest.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = Vec2(0); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = View();
    if (!v || !content) return;
    if (!v->ScreenToLocalPoint(e.position, pointerStart_)) return;
    contentStart_ = ContentPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = View();
    if (!dragging_ || !v || !content) return;
    Vec2 local;
    if (!v->ScreenToLocalPoint(e.position, local)) return;
    // The target is counted from the start of the drag, not from the last event, so corrections at
    // the ends do not add up. A pointer dragged 50 past a clamped end must come back those 50
    // before the content follows.
    Vec2 target = contentStart_ + ClampDelta(local - pointerStart_);
    // The content goes to the full target first and is then corrected: an elastic pull of 40 past
    // the end shows as 20.
    MoveContent(target - ContentPosition());
    if (movementType == MovementType::Clamped) MoveContent(BoundsOffset());
    // Past the ends an elastic view follows the finger at half the distance.
    if (movementType == MovementType::Elastic) MoveContent(BoundsOffset() * 0.5f);
}

// The velocity is kept, which is what the glide in LateUpdate starts from.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    Vec2 d = e.scrollDelta;
    // The wheel turned towards the user, or tilted right, goes on through the list: the content
    // moves up, or left. A list that only scrolls sideways takes the plain wheel as the tilt.
    Vec2 delta = vertical ? Vec2(-d.x, -d.y) : Vec2(d.y - d.x, 0);
    MoveContent(ClampDelta(delta * scrollSensitivity));
    // The wheel corrects elastic content in full too, unlike a drag, which leaves half the
    // overshoot.
    if (movementType != MovementType::Unrestricted) MoveContent(BoundsOffset());
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    Vec2 pos = ContentPosition();
    if (dragging_) {
        if (inertia && dt > 0 && hasPrev_) {
            Vec2 v = (pos - prevPosition_) / dt;
            // Smooths out jumps between frames: at 0.02 s a fifth of the new reading is mixed in,
            // and from 0.1 s on all of it.
            velocity = glm::mix(velocity, v, std::min(1.0f, dt * 10));
        }
    } else if (dt > 0) {
        Vec2 off = BoundsOffset();
        Vec2 step(0);
        for (int a = 0; a < 2; ++a) {
            // Each axis is handled alone, so one can spring back while the other glides. With
            // elasticity 0.1 and a frame of 0.02 s, a fifth of the remaining distance is closed:
            // 50 units off gives a step of 10.
            if (movementType == MovementType::Elastic && off[a] != 0) {
                // Spring back to the end within about `elasticity` seconds.
                float k = std::min(1.0f, dt / std::max(elasticity, 1e-3f));
                step[a] = std::abs(off[a]) < 0.5f ? off[a] : off[a] * k;  // settle exactly
                velocity[a] = 0;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at rate 0.135
                // a velocity of 1000 is 135 after one second, however many frames that took.
                velocity[a] *= std::pow(decelerationRate, dt);
                // The decay alone only approaches zero, so slow remains are cut off.
                if (std::abs(velocity[a]) < 1) velocity[a] = 0;
                step[a] = velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        MoveContent(ClampDelta(step));
        // Runs even when the step was zero, so content that was resized while at rest is also
        // brought back.
        if (movementType == MovementType::Clamped) {
            Vec2 back = BoundsOffset();
            for (int a = 0; a < 2; ++a)
                if (back[a] != 0) velocity[a] = 0;  // hit an end: the glide stops there
            MoveContent(back);
        }
    }
    // Read after this frame's moves, so the next reading covers exactly what happens from here on.
    prevPosition_ = ContentPosition();
    hasPrev_ = true;
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* v = View();
    if (!content || !v) return Vec2(0);
    Rect view = v->rect(), c = ContentBounds();
    Vec2 out(0);
    for (int a = 0; a < 2; ++a) {
        float range = c.size[a] - view.size[a];
        // With content 1000 high in a view of 400 the range is 600; a content bottom 150 below the
        // view's gives 0.25.
        out[a] = range > 0 ? Clamp01((view.min[a] - c.min[a]) / range) : 0;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    RectTransform* v = View();
    if (!content || !v) return;
    Rect view = v->rect(), c = ContentBounds();
    Vec2 delta(0);
    for (int a = 0; a < 2; ++a) {
        float range = c.size[a] - view.size[a];
        if (range <= 0) continue;
        float wantMin = view.min[a] - Clamp01(p[a]) * range;
        delta[a] = wantMin - c.min[a];
    }
    MoveContent(ClampDelta(delta));
    // Otherwise a running glide would carry the content away from the place just set.
    velocity = Vec2(0);
}

} // namespace td
