#pragma once

#include <string>
#include <string_view>

namespace tv {

// Messages quote what came from outside (file names, arguments, content); a control
// character in it must not break the message's one line or write over it on a terminal.
class OneLine {
public:
    // Control characters as \xHH; everything else as it is.
    static std::string Of(std::string_view text);
};

}  // namespace tv
