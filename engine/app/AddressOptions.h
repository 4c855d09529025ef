#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The runner's options as a page's address gives them: `?scene=11.Stage1&autoplay&seed=3`
// is the command line `--scene=11.Stage1 --autoplay --seed=3`, read afterwards by the same
// CommandLine, so the names and rules are the command line's own. Parts are percent-decoded
// ('+' is a space, as forms write it); empty parts are skipped.
class AddressOptions {
public:
    // The query, with or without its leading '?'.
    static std::vector<std::string> ToArguments(std::string_view query);
    // "%41+b" -> "A b"; a '%' not followed by two hex digits stays as it is.
    static std::string Decode(std::string_view text);
};

}  // namespace tv
