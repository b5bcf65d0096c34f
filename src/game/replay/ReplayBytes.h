#pragma once
// The byte level of replay files: a little-endian writer, and a reader that checks every read
// against what is left and keeps the first failure with its reason, so a bad file can never
// make it read past its end or trust a count it cannot hold.
#include "game/replay/ReplayData.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace td::replaybytes {

/// Longest text a replay file holds (bytes).
constexpr uint32_t kMaxString = 4096;

/// CRC-32 (the zip polynomial).
inline uint32_t Crc32(const char* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ uint8_t(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Little-endian writer.
class Writer {
public:
    std::string out;
    template <class T>
    void Put(T v) {
        static_assert(std::is_arithmetic_v<T>);
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out.append(b, sizeof(T));
    }
    void Str(const std::string& s) {
        Put(uint32_t(s.size()));
        out += s;
    }
    void Vec(const Vec3& v) {
        for (int i = 0; i < 3; ++i) Put(v[i]);
    }
    void Col(const Color& c) {
        Put(c.r), Put(c.g), Put(c.b), Put(c.a);
    }
    void Pose(const QuantPose& p) {
        for (int32_t v : p.p) Put(v);
        for (int16_t v : p.q) Put(v);
        for (float v : p.s) Put(v);
    }
    void State(const DrawState& s) {
        Pose(s.pose);
        Put(s.color), Put(s.mesh), Put(s.material), Put(uint8_t(s.visible));
    }
};

// Bounded reader: every read checks what is left, and the first failure sticks with its reason.
class Reader {
public:
    Reader(const char* data, size_t size) : p_(data), end_(data + size) {}
    std::string error;
    bool ok() const { return error.empty(); }
    size_t left() const { return size_t(end_ - p_); }
    bool Fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }
    template <class T>
    T Get() {
        T v{};
        if (!ok()) return v;
        if (left() < sizeof(T)) {
            Fail("truncated: the file ends early");
            return v;
        }
        std::memcpy(&v, p_, sizeof(T));
        p_ += sizeof(T);
        return v;
    }
    float Float(const char* what) {
        float v = Get<float>();
        if (ok() && !std::isfinite(v)) Fail(std::string("damaged: a ") + what + " is not a finite number");
        return std::isfinite(v) ? v : 0.0f;
    }
    /// A count of items of at least `itemBytes` each, no more than `max`.
    uint32_t Count(const char* what, uint32_t max, size_t itemBytes) {
        uint32_t n = Get<uint32_t>();
        if (!ok()) return 0;
        if (n > max || size_t(n) * itemBytes > left()) {
            Fail(std::string("damaged: ") + std::to_string(n) + " " + what + " is more than the file can hold");
            return 0;
        }
        return n;
    }
    std::string Str(const char* what) {
        uint32_t n = Count(what, kMaxString, 1);
        if (!ok()) return {};
        std::string s(p_, n);
        p_ += n;
        return s;
    }
    // Braces, not parentheses: the reads must happen in the order they are written.
    Vec3 Vec(const char* what) {
        float v[3] = {Float(what), Float(what), Float(what)};
        return Vec3(v[0], v[1], v[2]);
    }
    Color Col() {
        float v[4] = {Float("colour"), Float("colour"), Float("colour"), Float("colour")};
        return Color(v[0], v[1], v[2], v[3]);
    }
    QuantPose Pose() {
        QuantPose p;
        for (int32_t& v : p.p) v = Get<int32_t>();
        for (int16_t& v : p.q) {
            v = Get<int16_t>();
            if (v == INT16_MIN) Fail("damaged: a rotation is out of range");
        }
        for (float& v : p.s) v = Float("scale");
        return p;
    }
    DrawState State(uint32_t meshes, uint32_t materials) {
        DrawState s;
        s.pose = Pose();
        s.color = Get<uint32_t>();
        s.mesh = Get<uint16_t>();
        s.material = Get<uint16_t>();
        uint8_t visible = Get<uint8_t>();
        if (visible > 1) Fail("damaged: a visibility flag is neither 0 nor 1");
        s.visible = visible == 1;
        if (ok() && s.visible && (s.mesh >= meshes || s.material >= materials))
            Fail("damaged: a drawn object names a mesh or material the file does not hold");
        return s;
    }

private:
    const char* p_;
    const char* end_;
};


} // namespace td::replaybytes
