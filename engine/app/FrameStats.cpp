/*
 * Collects frame lengths in two stores: a ring of the last kRecent for the graph, and, unless
 * KeepOnlyRecent was called, a full list from which Summary takes its percentiles. Add feeds both
 * and also tracks the longest frame and the slow ones. Write puts the Summary text into a file.
 */
#include "engine/app/FrameStats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace tv {

FrameStats::FrameStats() {
    // An hour of frames before the list grows: nothing allocates in a frame until then.
    durations_.reserve(60 * 60 * 60);
}

void FrameStats::KeepOnlyRecent() {
    keepAll_ = false;
    // Assigning a new vector gives up the hour's reservation, which clear() would hold on to.
    durations_ = std::vector<float>();
}

void FrameStats::Add(double startTime, const std::string& scene, double seconds) {
    ++frames_;
    if (keepAll_) durations_.push_back(static_cast<float>(seconds));
    recent_[recentNext_] = static_cast<float>(seconds);
    recentNext_ = (recentNext_ + 1) % kRecent;
    // The first frame is taken whatever its length, so that even a length of 0 records its scene.
    // On a tie the earlier frame stays.
    if (frames_ == 1 || seconds > longest_.seconds) {
        longest_.seconds = seconds;
        longest_.startTime = startTime;
        longest_.scene = scene;
    }
    if (keepAll_ && seconds > kSlowSeconds) slow_.push_back({seconds, startTime, scene});
}

double FrameStats::Recent(size_t i) const {
    if (i >= kRecent || i >= frames_) return 0;
    // recentNext_ is the slot to be written next, so the newest is one behind it. Adding kRecent
    // first keeps the unsigned sum from going below zero: with recentNext_ at 0 and i = 0 this
    // reads slot 179.
    return recent_[(recentNext_ + kRecent - 1 - i) % kRecent];
}

// The nearest-rank percentile: the smallest length that at least `fraction` of the frames
// do not exceed.
double FrameStats::Percentile(double fraction) const {
    if (durations_.empty()) return 0;
    std::vector<float> sorted = durations_;
    // With 5 frames and 0.5 the rank is ceil(2.5) = 3, so index 2, the third shortest. A fraction
    // above 1 would point past the end.
    const auto rank = static_cast<size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    const size_t index = rank == 0 ? 0 : rank - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index),
                     sorted.end());
    return sorted[index];
}

std::string FrameStats::Summary() const {
    auto ms = [](double seconds) { return fmt::format("{:.3f} ms", seconds * 1000); };
    std::string out = fmt::format("frames {}\n", durations_.size());
    out += fmt::format("median {}\n", ms(Percentile(0.5)));
    out += fmt::format("p99 {}\n", ms(Percentile(0.99)));
    if (!durations_.empty())
        out += fmt::format("longest {} at {:.3f} s in {}\n", ms(longest_.seconds),
                           longest_.startTime, longest_.scene);
    out += fmt::format("over-50ms {}\n", slow_.size());
    for (const Frame& f : slow_)
        out += fmt::format("slow {} at {:.3f} s in {}\n", ms(f.seconds), f.startTime, f.scene);
    return out;
}

bool FrameStats::Write(const std::string& path, std::string& error) const {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(path, std::ios::trunc);
    out << Summary();
    // Buffered text may fail only once it is flushed, so the stream is tested after this. A folder
    // that could not be made shows up there too, as a file that did not open.
    out.flush();
    if (out) return true;
    error = fmt::format("--frame-stats: cannot write \"{}\"", path);
    return false;
}

}  // namespace tv
