// Synthesises every sound effect and music loop of the game into one folder, as WAV files
// named after the clips the scenes ask for. The build runs it whenever it changes; the same
// program always writes the same bytes.
//
//   synth <folder>

#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/synth/Catalog.h"
#include "tools/synth/ClipWriter.h"

namespace {

// Low enough to keep the mixer's headroom when several effects and the music sound at once.
constexpr int kRate = 22050;
constexpr float kEffectPeak = 0.9f;
constexpr float kMusicPeak = 0.7f;

int Fail(const std::string& why) {
    std::fprintf(stderr, "synth: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return Fail("usage: synth <folder>");
    const std::string folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Fail(folder + ": cannot be created: " + ec.message());

    // The index goes last; without it the build knows a run did not finish.
    std::filesystem::remove(std::filesystem::path(folder) / synth::ClipWriter::kIndexName, ec);

    const std::clock_t began = std::clock();
    synth::ClipWriter writer(folder);
    std::string error;
    for (const synth::Catalog::Entry& clip : synth::Catalog::Clips()) {
        try {
            const synth::Track track = clip.make(kRate);
            if (!writer.Write(clip.name, track, clip.music ? kMusicPeak : kEffectPeak, error))
                return Fail(error);
        } catch (const std::exception& e) {
            return Fail(std::string(clip.name) + ": " + e.what());
        }
    }
    if (!writer.WriteIndex(error)) return Fail(error);
    const double cpu = static_cast<double>(std::clock() - began) / CLOCKS_PER_SEC;
    std::printf("synth: %zu clips into %s in %.2f s of CPU\n", synth::Catalog::Clips().size(),
                folder.c_str(), cpu);
    return 0;
}
