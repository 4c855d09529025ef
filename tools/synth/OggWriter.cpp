/*
 * Encodes a run of mono float samples into a single Ogg Vorbis stream and writes it to a file.
 * Samples go to libvorbis in blocks; each block is drained at once through packets and pages to
 * the file, so encoded data does not pile up in memory. The headers go first, then the audio, then
 * an end mark and whatever page is still part filled. A failed page write turns `ok` false, which
 * skips the encoding and writing left to do.
 */
#include "tools/synth/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace synth {

namespace {

// One serial for every clip: each file holds a single stream, so it never has to differ.
constexpr int kSerial = 0x54564e45;
constexpr size_t kBlock = 1024;

struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // True once dsp, block and stream are initialised. When the encoder refuses the settings it
    // stays false, and the destructor leaves those three alone.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            // Torn down in reverse order of setup: the block belongs to dsp, and dsp points into
            // info, so info goes last.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

bool WritePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) ==
               static_cast<size_t>(page.body_len);
}

// Hands what the encoder has ready to the stream, and the stream's full pages to the file.
bool Drain(Encoder& e, std::FILE* f) {
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        ogg_packet packet;
        // One block can yield no packet or several, and a packet need not fill a page, hence the
        // nested loops.
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
            ogg_stream_packetin(&e.stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&e.stream, &page) != 0)
                if (!WritePage(f, page)) return false;
        }
    }
    return true;
}

bool WriteHeaders(Encoder& e, std::FILE* f) {
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // The audio starts on a page of its own, as decoders expect.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0)
        if (!WritePage(f, page)) return false;
    return true;
}

}  // namespace

bool OggWriter::Write(const std::string& path, std::span<const float> samples, int sampleRate,
                      float quality, std::string& error) {
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, sampleRate, quality) != 0) {
        error = path + ": the Vorbis encoder refuses " + std::to_string(sampleRate) + " Hz";
        return false;
    }
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, kSerial);
    e.analysing = true;

    std::unique_ptr<std::FILE, FileClose> f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        error = path + ": cannot be created";
        return false;
    }
    bool ok = WriteHeaders(e, f.get());
    for (size_t at = 0; ok && at < samples.size(); at += kBlock) {
        // The last block may be short: 2500 samples go in as 1024, 1024 and 452.
        const size_t n = std::min(kBlock, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), n, buffer[0]);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        ok = Drain(e, f.get());
    }
    vorbis_analysis_wrote(&e.dsp, 0);  // the end of the stream
    ok = ok && Drain(e, f.get());
    ogg_page page;
    while (ok && ogg_stream_flush(&e.stream, &page) != 0)
        ok = WritePage(f.get(), page);
    // Closed by hand because fclose flushes buffered data and can itself fail. It stands before
    // `&& ok` so that it runs after an earlier failure too, and release() keeps the pointer from
    // closing the file twice.
    ok = std::fclose(f.release()) == 0 && ok;
    if (!ok) error = path + ": could not be written";
    return ok;
}

}  // namespace synth
