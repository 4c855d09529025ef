#pragma once

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace tv {
class PersistentStore;
class World;
}  // namespace tv

namespace game {

// How a component reaches what it cannot do its work without: a one-of-a-kind peer through its
// `Instance`, or the save store. When it is missing the caller gets null and skips that work,
// and the log says so once: what is missing and what is lost.
class Peers {
public:
    // The peer, or null after "[owner] Not found peer: lost" (once for owner and peer).
    template <class T>
    static T* Required(const tv::Ref<T>& instance, std::string_view owner, std::string_view peer,
                       std::string_view lost) {
        T* found = instance.Get();
        if (!found) Missing(owner, peer, lost);
        return found;
    }
    // The same, for a peer whose line says more than that.
    template <class T>
    static T* Required(const tv::Ref<T>& instance, std::string_view onceKey,
                       std::string_view line) {
        T* found = instance.Get();
        if (!found) tv::Log::ErrorOnce(onceKey, line);
        return found;
    }
    // The world's save store, or null after the line (once for the key).
    static tv::PersistentStore* Store(const tv::World& world, std::string_view onceKey,
                                      std::string_view line);

private:
    static void Missing(std::string_view owner, std::string_view peer, std::string_view lost);
};

}  // namespace game
