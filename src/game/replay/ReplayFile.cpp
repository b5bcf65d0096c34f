/*
 * Turns a recording into one block of bytes and back, and saves or loads that block as a file.
 * EncodeReplay puts a fixed header (mark, format, body length, checksum) before the body from
 * WriteBody; DecodeReplay checks the header field by field and only then lets ReadBody parse. The
 * body carries no tags, so each Write function and its Read partner must handle the same fields in
 * the same order and widths. Read errors collect in the Reader, whose first failure sticks, and a
 * recording is returned only if none occurred.
 */
#include "game/replay/ReplayFile.h"

#include "engine/io/FileIO.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/replay/ReplayBytes.h"
#include "game/replay/ReplayRecording.h"

#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace td {

namespace {

using replaybytes::Reader;
using replaybytes::Writer;

constexpr char kMagic[8] = {'T', 'D', 'R', 'E', 'P', 'L', 'A', 'Y'};
// 8 + 4 + 8 + 4 = 24 bytes; this must follow what EncodeReplay writes ahead of the body, because
// DecodeReplay finds the body at this offset.
constexpr size_t kHeaderBytes = sizeof(kMagic) + 4 + 8 + 4;  // mark, format, body length, checksum
// Bounds on what a file may name; far above any run, far below what would exhaust memory.
constexpr uint32_t kMaxTable = 65535;
constexpr uint32_t kMaxVertices = 1u << 22;
// 1,048,576 frames, about 4.8 hours at 60 frames a second.
constexpr uint32_t kMaxFrames = 1u << 20;
constexpr uint32_t kMaxMoments = 1u << 20;
constexpr uint32_t kMaxBursts = 256;
// An effect from a file stays within what the game's own effects ask of the particle systems.
constexpr int32_t kMaxEffectParticles = 5000;
constexpr float kMaxEffectSeconds = 600;
constexpr float kMaxEffectRate = 10000;  // particles per second
// 12 bytes of position, 8 of rotation and 12 of scale make 32, as Writer::Pose lays them out.
constexpr size_t kPoseBytes = 3 * 4 + 4 * 2 + 3 * 4;
// 32 + 9 = 41 bytes: the pose, then colour, mesh, material and the visible byte. Reader::Count
// uses it to test a claimed count against the bytes left, so it must not exceed what Writer::State
// writes.
constexpr size_t kStateBytes = kPoseBytes + 4 + 2 + 2 + 1;

// Put writes as many bytes as its argument's type has, so changing a field's type changes the file
// layout. The casts pin bools and enums to one byte and counts to four. ReadSettings must be
// changed together with this.
void WriteSettings(Writer& w, const ParticleSettings& s) {
    w.Put(s.duration), w.Put(uint8_t(s.looping)), w.Put(int32_t(s.maxParticles));
    w.Put(s.lifetime.x), w.Put(s.lifetime.y), w.Put(s.speed.x), w.Put(s.speed.y), w.Put(s.size.x), w.Put(s.size.y);
    w.Put(s.rotation.x), w.Put(s.rotation.y), w.Put(s.angularVelocity.x), w.Put(s.angularVelocity.y);
    w.Col(s.startColor), w.Col(s.startColorAlt);
    w.Put(s.gravity), w.Put(s.drag), w.Put(uint8_t(s.worldSpace)), w.Put(s.rateOverTime);
    w.Put(uint32_t(s.bursts.size()));
    for (const ParticleBurst& b : s.bursts) w.Put(b.time), w.Put(int32_t(b.count));
    w.Put(uint8_t(s.shape)), w.Put(s.angle), w.Put(s.radius), w.Vec(s.boxSize);
    w.Put(s.sizeOverLifeEnd), w.Col(s.colorOverLifeEnd);
    w.Put(uint8_t(s.particleShape)), w.Put(uint8_t(s.renderMode)), w.Put(s.lengthScale), w.Put(uint8_t(s.blend)),
        w.Put(uint8_t(s.lit));
}

// Reads a one-byte enum whose highest valid value is `last`, inclusive. A larger byte marks the
// reader as failed and yields value 0, so the caller never holds an enumerator outside the list.
template <class E>
E Enum(Reader& r, int last, const char* what) {
    uint8_t v = r.Get<uint8_t>();
    if (r.ok() && v > last) r.Fail(std::string("damaged: unknown ") + what);
    return E(v <= last ? v : 0);
}

// Any non-zero byte counts as true, and a failed reader gives false, since Get then returns 0.
bool Flag(Reader& r) { return r.Get<uint8_t>() != 0; }

// Reads on to the end even after a failure: Get returns zeros once the reader has failed, so the
// result is then meaningless and the caller must test r.ok() before using it.
ParticleSettings ReadSettings(Reader& r) {
    ParticleSettings s;
    s.duration = r.Float("duration");
    s.looping = Flag(r);
    int32_t maxParticles = r.Get<int32_t>();
    if (r.ok() && (maxParticles < 0 || maxParticles > kMaxEffectParticles))
        r.Fail("damaged: an effect's particle limit is out of range");
    s.maxParticles = maxParticles;
    // The braces matter in these pairs: a braced list evaluates left to right, so x is read before
    // y, as WriteSettings wrote them.
    s.lifetime = {r.Float("lifetime"), r.Float("lifetime")};
    s.speed = {r.Float("speed"), r.Float("speed")};
    s.size = {r.Float("size"), r.Float("size")};
    s.rotation = {r.Float("rotation"), r.Float("rotation")};
    s.angularVelocity = {r.Float("spin"), r.Float("spin")};
    s.startColor = r.Col();
    s.startColorAlt = r.Col();
    s.gravity = r.Float("gravity");
    s.drag = r.Float("drag");
    s.worldSpace = Flag(r);
    s.rateOverTime = r.Float("rate");
    // A burst is 8 bytes, a float time and an int32_t count. Count returns 0 when it fails, so the
    // loop is then skipped.
    uint32_t bursts = r.Count("bursts", kMaxBursts, 8);
    for (uint32_t i = 0; i < bursts && r.ok(); ++i) {
        ParticleBurst b;
        b.time = r.Float("burst time");
        int32_t count = r.Get<int32_t>();
        if (r.ok() && (count < 0 || count > kMaxEffectParticles)) r.Fail("damaged: a burst's count is out of range");
        b.count = count;
        s.bursts.push_back(b);
    }
    s.shape = Enum<EmitShape>(r, int(EmitShape::Box), "emission shape");
    s.angle = r.Float("angle");
    s.radius = r.Float("radius");
    s.boxSize = r.Vec("box size");
    s.sizeOverLifeEnd = r.Float("size over life");
    s.colorOverLifeEnd = r.Col();
    s.particleShape = Enum<ParticleShape>(r, int(ParticleShape::Spark), "particle shape");
    s.renderMode = Enum<ParticleRenderMode>(r, int(ParticleRenderMode::Stretched), "particle mode");
    s.lengthScale = r.Float("length scale");
    s.blend = Enum<BlendMode>(r, int(BlendMode::Additive), "blend mode");
    s.lit = Flag(r);
    auto within = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    // Reader::Float has only ensured that these are finite; here they must also lie in range. Both
    // ends are allowed: a lifetime of 600 passes, while 601 or -1 fails.
    if (r.ok() && !(within(s.duration, 0, kMaxEffectSeconds) && within(s.lifetime.x, 0, kMaxEffectSeconds) &&
                    within(s.lifetime.y, 0, kMaxEffectSeconds) && within(s.rateOverTime, 0, kMaxEffectRate)))
        r.Fail("damaged: an effect's duration, lifetime or rate is out of range");
    for (const ParticleBurst& b : s.bursts)
        if (r.ok() && !within(b.time, 0, kMaxEffectSeconds)) r.Fail("damaged: a burst's time is out of range");
    return s;
}

// The field order here is the format; ReadLook repeats it one for one. The comma operator runs its
// operands left to right, so several fields can share a statement without losing their order.
void WriteLook(Writer& w, const ReplayLook& l) {
    const SkyParams& k = l.sky;
    w.Put(uint8_t(l.hasSky));
    w.Col(k.top), w.Col(k.horizon), w.Col(k.bottom), w.Put(k.exponent), w.Col(k.sun), w.Put(k.sunSize), w.Put(k.sunGlow);
    w.Put(k.stars), w.Put(k.clouds), w.Col(k.cloudColor), w.Col(k.ambientSky), w.Col(k.ambientGround), w.Col(k.fog);
    w.Col(k.sunLight);
    w.Put(uint8_t(l.ambientMode)), w.Col(l.ambientLight), w.Col(l.ambientGroundColor), w.Put(l.ambientIntensity);
    w.Put(uint8_t(l.fog)), w.Put(uint8_t(l.fogMode)), w.Put(uint8_t(l.fogFollowsSky)), w.Col(l.fogColor);
    w.Put(l.fogStart), w.Put(l.fogEnd), w.Put(l.fogDensity);
    w.Put(uint8_t(l.hasSun)), w.Put(l.sunRotation.x), w.Put(l.sunRotation.y), w.Put(l.sunRotation.z), w.Put(l.sunRotation.w);
    w.Col(l.sunColor), w.Put(l.sunIntensity), w.Put(uint8_t(l.sunColorFromSky)), w.Put(uint8_t(l.sunShadows));
    w.Put(l.shadowStrength), w.Put(l.shadowDistance);
}

ReplayLook ReadLook(Reader& r) {
    ReplayLook l;
    SkyParams& k = l.sky;
    l.hasSky = Flag(r);
    k.top = r.Col(), k.horizon = r.Col(), k.bottom = r.Col();
    k.exponent = r.Float("sky"), k.sun = r.Col(), k.sunSize = r.Float("sky"), k.sunGlow = r.Float("sky");
    k.stars = r.Float("sky"), k.clouds = r.Float("sky"), k.cloudColor = r.Col(), k.ambientSky = r.Col();
    k.ambientGround = r.Col(), k.fog = r.Col(), k.sunLight = r.Col();
    // The mode is an int in ReplayLook but one byte in the file; 1 is the highest accepted value
    // here, and 2 for the fog mode and shadow kind below.
    l.ambientMode = Enum<uint8_t>(r, 1, "ambient mode");
    l.ambientLight = r.Col(), l.ambientGroundColor = r.Col(), l.ambientIntensity = r.Float("ambient");
    l.fog = Flag(r), l.fogMode = Enum<uint8_t>(r, 2, "fog mode"), l.fogFollowsSky = Flag(r), l.fogColor = r.Col();
    l.fogStart = r.Float("fog"), l.fogEnd = r.Float("fog"), l.fogDensity = r.Float("fog");
    l.hasSun = Flag(r);
    // Stored as x, y, z, w, but Quat takes w first. Reading into separate variables fixes the
    // order, which the arguments of a constructor call with parentheses would not.
    float x = r.Float("sun"), y = r.Float("sun"), z = r.Float("sun"), qw = r.Float("sun");
    l.sunRotation = Quat(qw, x, y, z);
    l.sunColor = r.Col(), l.sunIntensity = r.Float("sun"), l.sunColorFromSky = Flag(r);
    l.sunShadows = Enum<uint8_t>(r, 2, "shadow kind");
    l.shadowStrength = r.Float("shadow"), l.shadowDistance = r.Float("shadow");
    return l;
}

// Tables come before whatever refers to them: meshes and materials before the drawable states,
// effect settings and clip names before the moments. ReadBody can therefore check each index
// against a count it already knows. Each list is preceded by its length as a uint32_t.
void WriteBody(Writer& w, const ReplayRecording& rec) {
    const ReplayContent& c = rec.content;
    w.Str(c.gameVersion), w.Put(int32_t(c.map)), w.Str(c.course), w.Str(c.character), w.Str(c.vehicle), w.Str(c.kit);
    WriteLook(w, rec.look);

    w.Put(uint32_t(rec.meshes.size()));
    // Only vertices and indices are stored for a mesh; ReadBody calls Finish() on the rebuilt one.
    for (const auto& m : rec.meshes) {
        w.Put(uint32_t(m->vertices.size()));
        for (const Vertex& v : m->vertices) {
            w.Vec(v.position), w.Vec(v.normal), w.Put(v.uv.x), w.Put(v.uv.y);
            w.Put(v.color.x), w.Put(v.color.y), w.Put(v.color.z), w.Put(v.color.w);
        }
        w.Put(uint32_t(m->indices.size()));
        for (uint32_t i : m->indices) w.Put(i);
    }
    w.Put(uint32_t(rec.materials.size()));
    for (const auto& m : rec.materials) {
        w.Str(m->name), w.Col(m->color), w.Put(uint8_t(m->shader)), w.Put(uint8_t(m->blend)), w.Put(m->smoothness);
        w.Col(m->emission), w.Put(uint8_t(m->castShadows)), w.Put(uint8_t(m->receiveShadows));
    }
    w.Put(uint32_t(rec.effectSettings.size()));
    for (const ParticleSettings& s : rec.effectSettings) WriteSettings(w, s);
    w.Put(uint32_t(rec.clipNames.size()));
    for (const std::string& n : rec.clipNames) w.Str(n);

    w.Put(uint32_t(rec.firstFrame()));
    std::vector<DrawState> base = rec.baseState();
    // Gives every drawable a base state, so the length matches drawableCount(). Added entries are
    // default ones: invisible, which exempts them from the mesh and material check in
    // Reader::State.
    base.resize(size_t(rec.drawableCount()));
    w.Put(uint32_t(base.size()));
    for (const DrawState& s : base) w.State(s);
    w.Put(uint32_t(rec.frameCount()));
    for (int i = 0; i < rec.frameCount(); ++i) {
        const ReplayFrame& f = rec.frame(i);
        w.Put(f.time), w.Pose(f.camera), w.Put(f.fieldOfView), w.Vec(f.focus);
        w.Put(uint32_t(f.deltas.size()));
        // The drawable number is narrowed to 16 bits, which is why ReadBody accepts at most
        // kMaxTable + 1 = 65,536 drawables, numbered 0 to 65,535.
        for (const DrawDelta& d : f.deltas) w.Put(uint16_t(d.drawable)), w.State(d.state);
    }
    w.Put(uint32_t(rec.sounds.size()));
    for (const SoundMoment& s : rec.sounds) w.Put(int32_t(s.frame)), w.Put(s.clip), w.Put(s.volume), w.Put(s.pitch);
    w.Put(uint32_t(rec.effects.size()));
    for (const EffectMoment& e : rec.effects) w.Put(int32_t(e.frame)), w.Put(e.effect), w.Pose(e.pose);
    w.Put(uint32_t(rec.scores.size()));
    for (const ScoreMoment& s : rec.scores)
        w.Put(s.time), w.Put(int32_t(s.kind)), w.Put(int32_t(s.bodyPart)), w.Put(int32_t(s.points));
}

// Rebuilds a recording in the order of WriteBody, or returns null with the reason in r.error.
// Counts go through Reader::Count before anything is sized by them, and loops stop once the reader
// fails. Some out-of-range values are still stored after a Fail, which is harmless only because
// the whole recording is dropped at the end.
std::shared_ptr<ReplayRecording> ReadBody(Reader& r) {
    // The file's own size bounds it: a recording read is never cut by the memory limit.
    auto rec = std::make_shared<ReplayRecording>(SIZE_MAX);
    ReplayContent& c = rec->content;
    c.gameVersion = r.Str("version characters");
    c.map = r.Get<int32_t>();
    c.course = r.Str("course name characters");
    c.character = r.Str("character name characters");
    c.vehicle = r.Str("vehicle name characters");
    c.kit = r.Str("kit name characters");
    if (!r.ok()) return nullptr;
    // The version must match exactly, and it is tested before the look and the tables are read, so
    // a replay from another version is refused with this message and not with one about its
    // contents.
    if (c.gameVersion != TD_VERSION) {
        r.Fail("recorded with tumbledown " + c.gameVersion + "; this is " + TD_VERSION);
        return nullptr;
    }
    rec->look = ReadLook(r);

    // Even an empty mesh takes 8 bytes, its two counts.
    uint32_t meshes = r.Count("meshes", kMaxTable, 8);
    for (uint32_t i = 0; i < meshes && r.ok(); ++i) {
        auto m = std::make_shared<Mesh>();
        // A vertex is 12 + 12 + 8 + 16 = 48 bytes. Since that many must still be left for each
        // one, a short file cannot force a large resize on the next line.
        uint32_t vertices = r.Count("vertices", kMaxVertices, 48);
        m->vertices.resize(vertices);
        for (Vertex& v : m->vertices) {
            v.position = r.Vec("vertex position");
            v.normal = r.Vec("vertex normal");
            v.uv = {r.Float("texture coordinate"), r.Float("texture coordinate")};
            v.color = {r.Float("vertex colour"), r.Float("vertex colour"), r.Float("vertex colour"),
                       r.Float("vertex colour")};
        }
        uint32_t indices = r.Count("indices", kMaxVertices * 3u, 4);
        // Indices are taken in threes, one group per triangle, so 7 of them would leave an
        // incomplete one.
        if (r.ok() && indices % 3 != 0) r.Fail("damaged: a mesh's index count is not a multiple of 3");
        m->indices.resize(indices);
        for (uint32_t& k : m->indices) {
            k = r.Get<uint32_t>();
            if (r.ok() && k >= vertices) r.Fail("damaged: a mesh index points past its vertices");
        }
        // Leaves before Finish() so that it is called only on a mesh whose indices all lie below
        // its vertex count.
        if (!r.ok()) return nullptr;
        m->Finish();
        rec->meshes.push_back(std::move(m));
    }
    // 30 is a lower bound, not the exact size: with an empty name a material takes 4 + 16 + 2 + 4
    // + 16 + 2 = 44 bytes. A bound above the true minimum would refuse valid files.
    uint32_t materials = r.Count("materials", kMaxTable, 30);
    for (uint32_t i = 0; i < materials && r.ok(); ++i) {
        auto m = std::make_shared<Material>();
        m->name = r.Str("material name characters");
        m->color = r.Col();
        m->shader = Enum<ShaderKind>(r, int(ShaderKind::Unlit), "shader");
        m->blend = Enum<BlendMode>(r, int(BlendMode::Additive), "blend mode");
        m->smoothness = r.Float("smoothness");
        m->emission = r.Col();
        m->castShadows = Flag(r);
        m->receiveShadows = Flag(r);
        rec->materials.push_back(std::move(m));
    }
    uint32_t effects = r.Count("effects", kMaxTable, 60);
    for (uint32_t i = 0; i < effects && r.ok(); ++i) rec->effectSettings.push_back(ReadSettings(r));
    uint32_t clips = r.Count("sounds", kMaxTable, 4);
    for (uint32_t i = 0; i < clips && r.ok(); ++i) rec->clipNames.push_back(r.Str("sound name characters"));
    // Keeps clips the same length as clipNames, so that a SoundMoment's clip number indexes both.
    rec->clips.resize(rec->clipNames.size());
    if (!r.ok()) return nullptr;

    uint32_t firstFrame = r.Get<uint32_t>();
    // With this limit the cast to int below is exact, and the first frame plus the frame count
    // stays at or under 2,097,152.
    if (r.ok() && firstFrame > kMaxFrames) r.Fail("damaged: the first frame number is out of range");
    uint32_t drawables = r.Count("drawn objects", kMaxTable + 1, kStateBytes);
    std::vector<DrawState> base(drawables);
    for (DrawState& s : base) s = r.State(meshes, materials);
    if (!r.ok()) return nullptr;
    // The base holds the state of each drawable before the first stored frame's changes, so it is
    // set before any frame is added.
    rec->SetBase(std::move(base), int(firstFrame));

    // The smallest frame, one without changes, is 4 + 32 + 4 + 12 + 4 = 56 bytes: time, camera,
    // field of view, focus and change count.
    uint32_t frames = r.Count("frames", kMaxFrames, 4 + kPoseBytes + 4 + 12 + 4);
    // Starts below every finite time, so the first frame passes the order check whatever its time.
    // Later frames may repeat a time but not go back.
    float lastTime = -INFINITY;
    for (uint32_t i = 0; i < frames && r.ok(); ++i) {
        ReplayFrame f;
        f.time = r.Float("frame time");
        f.camera = r.Pose();
        f.fieldOfView = r.Float("field of view");
        if (r.ok() && (f.fieldOfView < 1 || f.fieldOfView > 179)) r.Fail("damaged: a field of view is out of range");
        f.focus = r.Vec("focus");
        if (r.ok() && f.time < lastTime) r.Fail("damaged: the frames are out of time order");
        lastTime = f.time;
        // A frame may list no more changes than there are drawables; each takes 2 + 41 = 43 bytes.
        uint32_t deltas = r.Count("changes in a frame", drawables, 2 + kStateBytes);
        f.deltas.resize(deltas);
        for (DrawDelta& d : f.deltas) {
            d.drawable = r.Get<uint16_t>();
            if (r.ok() && d.drawable >= drawables) r.Fail("damaged: a change names an object the file does not hold");
            d.state = r.State(meshes, materials);
        }
        // A frame is added only if all of it was read and accepted.
        if (r.ok()) rec->AddFrame(std::move(f));
    }
    const int64_t lastFrame = int64_t(firstFrame) + frames;
    // Moments use frame numbers counted from the launch, not positions in this file. With a first
    // frame of 100 and 50 frames, 100 to 149 are accepted and 150 is not.
    auto frameInRange = [&](int32_t frame) { return frame >= int32_t(firstFrame) && frame < lastFrame; };
    // 4 + 2 + 4 + 4 = 14 bytes: frame, clip, volume, pitch.
    uint32_t sounds = r.Count("sounds played", kMaxMoments, 14);
    for (uint32_t i = 0; i < sounds && r.ok(); ++i) {
        SoundMoment s;
        s.frame = r.Get<int32_t>();
        s.clip = r.Get<uint16_t>();
        s.volume = r.Float("volume");
        s.pitch = r.Float("pitch");
        if (r.ok() && (!frameInRange(s.frame) || s.clip >= clips)) r.Fail("damaged: a sound names a frame or clip out of range");
        rec->sounds.push_back(s);
    }
    uint32_t effectMoments = r.Count("effects started", kMaxMoments, 6 + kPoseBytes);
    for (uint32_t i = 0; i < effectMoments && r.ok(); ++i) {
        EffectMoment e;
        e.frame = r.Get<int32_t>();
        e.effect = r.Get<uint16_t>();
        e.pose = r.Pose();
        if (r.ok() && (!frameInRange(e.frame) || e.effect >= effects))
            r.Fail("damaged: an effect names a frame or effect out of range");
        rec->effects.push_back(e);
    }
    // Score events carry a time and no frame number, so there is no frame range to check. Four
    // 4-byte fields make 16 bytes.
    uint32_t scores = r.Count("score events", kMaxMoments, 16);
    for (uint32_t i = 0; i < scores && r.ok(); ++i) {
        ScoreMoment s;
        s.time = r.Float("score time");
        // Kept as a plain integer until it has been compared with kScoreKindCount; the enum is
        // made from it afterwards.
        int32_t kind = r.Get<int32_t>();
        s.bodyPart = r.Get<int32_t>();
        s.points = r.Get<int32_t>();
        if (r.ok() && (kind < 0 || kind >= kScoreKindCount)) r.Fail("damaged: a score event of unknown kind");
        if (r.ok() && (s.bodyPart < -1 || s.bodyPart > 16)) r.Fail("damaged: a score event names no body part");
        s.kind = ScoreKind(kind);
        rec->scores.push_back(s);
    }
    // The body must be used up exactly; bytes left over mean that its contents and its counts
    // disagree.
    if (r.ok() && r.left() != 0) r.Fail("damaged: " + std::to_string(r.left()) + " bytes after the end of the replay");
    if (r.ok() && rec->frameCount() == 0) r.Fail("holds no frames");
    return r.ok() ? rec : nullptr;
}

} // namespace

uint32_t ReplayChecksum(const char* data, size_t size) { return replaybytes::Crc32(data, size); }

// The body is built first because the header needs its length and checksum. The checksum covers
// the body alone, not the header.
std::string EncodeReplay(const ReplayRecording& recording) {
    Writer body;
    WriteBody(body, recording);
    Writer w;
    w.out.append(kMagic, sizeof(kMagic));
    w.Put(kReplayFormat);
    w.Put(uint64_t(body.out.size()));
    w.Put(ReplayChecksum(body.out.data(), body.out.size()));
    w.out += body.out;
    return w.out;
}

// Returns null and sets `error` on failure; on success `error` is left as it was. The checks run
// from general to specific, so the message names the outermost problem: wrong kind of file, short
// header, other format, wrong length, wrong checksum, bad contents.
std::shared_ptr<ReplayRecording> DecodeReplay(const std::string& bytes, std::string& error) {
    // The size is tested first, so memcmp does not read past a file shorter than the mark.
    if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        error = "not a Tumbledown replay";
        return nullptr;
    }
    Reader head(bytes.data() + sizeof(kMagic), bytes.size() - sizeof(kMagic));
    uint32_t format = head.Get<uint32_t>();
    uint64_t length = head.Get<uint64_t>();
    uint32_t crc = head.Get<uint32_t>();
    if (!head.ok()) {
        error = "truncated: the header is incomplete";
        return nullptr;
    }
    if (format != kReplayFormat) {
        error = "replay format " + std::to_string(format) + " is not the one this game reads (" +
                std::to_string(kReplayFormat) + ")";
        return nullptr;
    }
    // Cannot wrap below zero: the header reads succeeded, so at least 24 bytes are present.
    const size_t have = bytes.size() - kHeaderBytes;
    // Compared as the 64-bit value from the file; the casts to size_t further down rely on the
    // length being equal to `have` by then.
    if (length > have) {
        error = "truncated: " + std::to_string(have) + " of " + std::to_string(length) + " bytes";
        return nullptr;
    }
    if (length < have) {
        error = "damaged: " + std::to_string(have - length) + " bytes after the end of the replay";
        return nullptr;
    }
    const char* body = bytes.data() + kHeaderBytes;
    // A match shows only that the bytes are those that were summed, not that their values make
    // sense, so ReadBody still checks each range and index.
    if (ReplayChecksum(body, size_t(length)) != crc) {
        error = "damaged: the checksum does not match";
        return nullptr;
    }
    Reader r(body, size_t(length));
    auto rec = ReadBody(r);
    if (!rec) error = r.error.empty() ? "damaged" : r.error;
    return rec;
}

// `error` is written only when this returns false.
bool SaveReplayFile(const ReplayRecording& recording, const std::string& path, std::string& error) {
    if (WriteFileAtomic(path, EncodeReplay(recording))) return true;
    error = "could not write the replay " + path;
    return false;
}

std::shared_ptr<ReplayRecording> LoadReplayFile(const std::string& path, std::string& error) {
    std::string bytes;
    // The size limit applies while reading, before any of the content is looked at.
    ReadResult read = ReadFileBounded(path, bytes, kMaxReplayFileBytes);
    if (!read.ok()) {
        error = path + ": " + read.reason;
        return nullptr;
    }
    auto rec = DecodeReplay(bytes, error);
    // DecodeReplay knows only the bytes, so the path is put in front of its reason here, matching
    // the read failure above.
    if (!rec) error = path + ": " + error;
    return rec;
}

} // namespace td
