/*
 * Reads a file in chunks of at most 64 KiB and stops as soon as it proves longer than the limit,
 * so the size is judged by the bytes that arrive. Any result but Ok leaves the text empty.
 */
#include "engine/content/BoundedFile.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>

namespace tv {

namespace {

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

BoundedFile::Result BoundedFile::Read(const std::filesystem::path& path, size_t limit,
                                      std::string& text) {
    text.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Result::Unreadable;
    const std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file) return Result::Unreadable;
    constexpr size_t kChunk = 64 * 1024;
    while (text.size() <= limit) {
        const size_t old = text.size();
        // With a limit of 100 this asks for 101 bytes: getting 100 means the file fits, getting
        // 101 means it is too large.
        const size_t want = std::min(kChunk, limit + 1 - old);
        text.resize(old + want);
        const size_t got = std::fread(text.data() + old, 1, want, file.get());
        text.resize(old + got);
        if (got < want) break;
    }
    // A short read ends the loop both at the end of the file and on an error; only ferror tells
    // them apart.
    if (std::ferror(file.get())) {
        text.clear();
        return Result::Unreadable;
    }
    if (text.size() > limit) {
        text.clear();
        text.shrink_to_fit();
        return Result::TooLarge;
    }
    return Result::Ok;
}

std::string BoundedFile::Size(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return fmt::format("{} MiB", bytes >> 20);
    if (bytes >= 1024 && bytes % 1024 == 0) return fmt::format("{} KiB", bytes >> 10);
    return fmt::format("{} bytes", bytes);
}

}  // namespace tv
