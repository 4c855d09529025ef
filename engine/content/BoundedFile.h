#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tv {

// A whole file read into memory, but never more than a limit: content files and input
// scripts come from outside, and a device or a runaway file must not fill the memory before
// anything can say it is too large. Reading stops one byte past the limit.
class BoundedFile {
public:
    enum class Result { Ok, Unreadable, TooLarge };

    static Result Read(const std::filesystem::path& path, size_t limit, std::string& text);
    // "16 MiB", "512 KiB" or "100 bytes", for messages.
    static std::string Size(size_t bytes);
};

}  // namespace tv
