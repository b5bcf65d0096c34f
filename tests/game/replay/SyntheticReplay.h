/*
 * Builds a deterministic recording whose contents tests can predict without reading it back.
 * MakeRecording fills the tables of meshes, materials, effects and clips first, then adds the
 * frames in order, taking each drawable's state from MovingState. MovingState depends on nothing
 * but its two arguments, so a test can call it again for the state it expects at a frame. The
 * indices written into states and moments must stay within those tables.
 */
#pragma once
// A recording made up in code: `drawables` boxes that all move every frame for `frames` frames
// at 60 frames per second, with a few sounds, effects and score events.
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/replay/ReplayRecording.h"

#include <memory>

namespace td::test {

inline DrawState MovingState(int drawable, int frame) {
    DrawState s;
    float t = float(frame) / 60.0f;
    s.pose = QuantisePose(Vec3(float(drawable) + t, 2.0f * t, -t), AngleAxis(30.0f * t + float(drawable), Vec3(0, 1, 0)),
                          Vec3(1));
    s.mesh = 0;
    // Odd drawables take material 1 and even ones material 0, matching the two materials
    // MakeRecording adds.
    s.material = uint16_t(drawable % 2);
    s.color = 0xff8040ffu;
    // Every tenth object shows only in the second half of its cycle.
    s.visible = drawable % 10 != 9 || frame % 120 >= 60;
    return s;
}

inline std::shared_ptr<ReplayRecording> MakeRecording(int drawables, int frames,
                                                      size_t limit = ReplayRecording::kDefaultByteLimit) {
    auto rec = std::make_shared<ReplayRecording>(limit);
    // The content carries this build's own version, because a replay from another version is
    // refused when it is decoded.
    rec->content = {TD_VERSION, 3, "Maps/3", "StickUgly", "Motorbike", "C4"};
    rec->meshes.push_back(Mesh::Box(Vec3(0.5f, 1, 2)));
    rec->materials.push_back(std::make_shared<Material>(Color(0.2f, 0.4f, 0.8f)));
    rec->materials.push_back(std::make_shared<Material>(Color(0.9f, 0.1f, 0.1f, 0.5f)));
    ParticleSettings dust;
    dust.bursts = {{0, 12}, {0.2f, 4}};
    dust.gravity = 0.3f;
    rec->effectSettings.push_back(dust);
    rec->clipNames = {"Hit_Body_1", "Break_Bone"};
    rec->clips.resize(2);
    rec->look.hasSky = true;
    rec->look.sky.stars = 0.4f;
    rec->look.hasSun = true;
    rec->look.sunRotation = AngleAxis(50, Vec3(1, 0, 0));
    for (int f = 0; f < frames; ++f) {
        ReplayFrame frame;
        frame.time = float(f) / 60.0f;
        frame.camera = QuantisePose(Vec3(0, 3, -8.0f + frame.time), Quat(1, 0, 0, 0), Vec3(1));
        frame.focus = Vec3(frame.time, 1, 0);
        // Each drawable gets a change in each frame, even while hidden, so the size grows with
        // drawables times frames.
        for (int d = 0; d < drawables; ++d) frame.deltas.push_back({uint32_t(d), MovingState(d, f)});
        if (f % 30 == 0) {
            rec->sounds.push_back({f, uint16_t(f / 30 % 2), 0.8f, 1.0f});
            rec->effects.push_back({f, 0, frame.camera});
            // Frame 30, for example, gives a sound of clip 1 and a score of 130 at 0.5 seconds;
            // frame 60 is back at clip 0 with 160.
            rec->scores.push_back({frame.time, ScoreKind(f / 30 % kScoreKindCount), f / 30 % 17, 100 + f});
        }
        // The moments above copy the frame's time and camera, so they must be written before the
        // frame is moved away.
        rec->AddFrame(std::move(frame));
    }
    return rec;
}

} // namespace td::test
