#include "engine/core/Object.h"

#include <vector>

namespace td {

namespace {
// Generation 0 is never a live generation, so a default Ref can never match a slot.
struct Slots {
    std::vector<uint32_t> generation{0};
    std::vector<uint32_t> freeList;
};
Slots& S() {
    static Slots s;
    return s;
}
} // namespace

Object::Object() {
    Slots& s = S();
    if (!s.freeList.empty()) {
        index_ = s.freeList.back();
        s.freeList.pop_back();
    } else {
        index_ = uint32_t(s.generation.size());
        s.generation.push_back(0);
    }
    generation_ = ++s.generation[index_];
    if (generation_ == 0) generation_ = ++s.generation[index_];
}

Object::~Object() {
    Slots& s = S();
    // Bumping the generation is what makes every Ref to this object read as empty.
    ++s.generation[index_];
    s.freeList.push_back(index_);
}

bool Object::IsAlive(uint32_t index, uint32_t generation) {
    const Slots& s = S();
    return index < s.generation.size() && generation != 0 && s.generation[index] == generation;
}

} // namespace td
