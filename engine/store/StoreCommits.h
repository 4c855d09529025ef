#pragma once

namespace tv {

// Hears of every write that has reached the save file, for a host that must copy the file
// to lasting storage itself (the browser keeps files in memory until told to store them).
// One listener at a time; none by default.
class StoreCommits {
public:
    using Listener = void (*)();

    static void Listen(Listener listener);
    // Called by the store after each committed write.
    static void Committed();

private:
    static Listener listener_;
};

}  // namespace tv
