#pragma once
// OwnerLink: a record's pointer back to the record that holds it (the day's counters to the
// player data, the lifetime counters to the day's counters). It is part of neither the
// record's value nor its copies: copying a record never copies the link, and two records
// compare equal whatever their links say. The holder sets the link in its constructors.
namespace td {

template <class T>
class OwnerLink {
public:
    OwnerLink() = default;
    OwnerLink(const OwnerLink&) {}
    OwnerLink& operator=(const OwnerLink&) { return *this; }
    bool operator==(const OwnerLink&) const { return true; }

    void Set(T* owner) { owner_ = owner; }
    T* Get() const { return owner_; }

private:
    T* owner_ = nullptr;
};

} // namespace td
