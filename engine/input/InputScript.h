#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace tv {

class Input;

// A scripted player: one command a line, each acting in the first frame whose unscaled time
// is at or after its own.
//   # comment
//   at 0.5 key J
//   at 1 axis 1 0
//   at 2 press ButtonSword
//   at 9 quit
class InputScript {
public:
    enum class Kind { Key, Axis, Press, Quit };
    struct Command {
        double time = 0;
        Kind kind = Kind::Quit;
        Key key = Key::Unknown;
        Vec2 axes{0, 0};
        std::string object;
        int line = 0;
    };

    // False, with "SOURCE:LINE: what is wrong" in error, on the first bad line; the script is
    // then left empty.
    bool Parse(std::string_view text, std::string_view sourceName, std::string& error);
    // Reads and parses a file; an unreadable file, or one larger than kMaxBytes, is an error
    // too. Reading stops at the limit (a device such as /dev/zero never fills the memory).
    bool Load(const std::filesystem::path& file, std::string& error);

    // Feeds Input every command due by the frame whose unscaled time will be frameTime.
    // True when one of them was `quit`: the run ends after that frame.
    bool DispatchUntil(double frameTime, Input& input);

    const std::vector<Command>& commands() const { return commands_; }
    bool finished() const { return next_ == commands_.size(); }

    // Frame times are sums of deltas; this keeps "at 0.5" in the frame that ends at 0.5.
    static constexpr double kTolerance = 1e-6;
    // Far above any real script: a press every 20 s for a hundred hours is under 1 MiB.
    static constexpr size_t kMaxBytes = size_t{4} << 20;

private:
    bool ParseLine(std::string_view line, Command& out, std::string& what) const;
    std::vector<Command> commands_;
    size_t next_ = 0;
};

}  // namespace tv
