// The fuzzer's entry for one target, chosen at build time (TORVANE_FUZZ_TARGET).
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::TORVANE_FUZZ_TARGET(data, size);
}
