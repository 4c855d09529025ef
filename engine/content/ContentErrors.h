#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The problems found while loading one piece of content, one full line each:
// "content/scenes/11.Stage1.json: Hero/Body: HitCollider.Power: expected a number, got "x"".
// Loading goes on after a problem so that one pass shows them all.
class ContentErrors {
public:
    void Add(std::string_view where, std::string_view what);
    void AddLine(std::string line) { lines_.push_back(std::move(line)); }
    bool empty() const { return lines_.empty(); }
    size_t size() const { return lines_.size(); }
    const std::vector<std::string>& lines() const { return lines_; }
    // Every line, joined by newlines: the message a failed load reports.
    std::string Joined() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace tv
