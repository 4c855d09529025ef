#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The fuzz targets: each takes one input as the fuzzer hands it over and checks what the code
// under test promises about it, not only that it survives. A broken promise aborts with a
// message on stderr, as a crash would, so the fuzzer keeps the input. The same functions
// replay the kept inputs in the normal test run.
namespace fuzz {

int InputScript(const uint8_t* data, size_t size);
int ContentScene(const uint8_t* data, size_t size);
int ContentTemplate(const uint8_t* data, size_t size);
int CommandLine(const uint8_t* data, size_t size);
int Store(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // also the folder of its corpus under tests/fuzz/corpus
    int (*run)(const uint8_t* data, size_t size);
};
const std::vector<Target>& Targets();

// Aborts, naming the promise and the input being replayed, when `kept` is false.
void Require(bool kept, std::string_view promise, std::string_view detail = {});
// The file being replayed, for the message of a broken promise.
void SetReplaying(std::string file);

// No line break and no other control character: a message stays one line on a terminal.
bool OneLine(std::string_view text);

}  // namespace fuzz
