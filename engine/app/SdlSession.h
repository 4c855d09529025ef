#pragma once

#include <cstdint>

namespace tv {

// SDL's parts a screen platform started (video, controllers), quit when it goes: kept first
// among its members, so that the controllers DeviceInput still holds close before them.
class SdlSession {
public:
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession();

    uint32_t started = 0;  // SDL_INIT_* flags
};

}  // namespace tv
