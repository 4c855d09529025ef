#pragma once

#include <cstring>
#include <functional>
#include <vector>

namespace tv {

// A list of callbacks of one signature. Handlers are added and removed by identity (the
// receiving object and its member function); raising calls each in the order added, with
// the list as it stood when the raise began.
template <class... Args>
class Event {
public:
    template <class C>
    void Add(C* receiver, void (C::*method)(Args...)) {
        Entry e{receiver, Key(method),
                [receiver, method](Args... a) { (receiver->*method)(a...); }};
        entries_.push_back(std::move(e));
    }
    template <class C>
    void Remove(C* receiver, void (C::*method)(Args...)) {
        const MethodKey k = Key(method);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->receiver == receiver && it->key == k) {
                entries_.erase(it);
                return;
            }
        }
    }
    // A free function, identified by its address.
    void Add(void (*fn)(Args...)) {
        entries_.push_back(Entry{reinterpret_cast<void*>(fn), {}, fn});
    }
    void Remove(void (*fn)(Args...)) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->receiver == reinterpret_cast<void*>(fn) && it->key == MethodKey{}) {
                entries_.erase(it);
                return;
            }
        }
    }
    void Raise(Args... args) {
        if (entries_.empty()) return;
        // Handlers may add or remove handlers; this raise still reaches the ones it began with.
        const std::vector<Entry> snapshot = entries_;
        for (auto& e : snapshot)
            e.call(args...);
    }
    void operator()(Args... args) { Raise(args...); }
    size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct MethodKey {
        unsigned char bytes[2 * sizeof(void*)] = {};
        bool operator==(const MethodKey& o) const {
            return std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
        }
    };
    template <class M>
    static MethodKey Key(M method) {
        static_assert(sizeof(M) <= sizeof(MethodKey::bytes));
        MethodKey k;
        std::memcpy(k.bytes, &method, sizeof(M));
        return k;
    }
    struct Entry {
        void* receiver;
        MethodKey key;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> entries_;
};

}  // namespace tv
