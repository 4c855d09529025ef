/*
 * Quits just the subsystems whose flags were recorded; zero quits nothing.
 */
#include "engine/app/SdlSession.h"

#include <SDL.h>

namespace tv {

SdlSession::~SdlSession() {
    if (started) SDL_QuitSubSystem(started);
}

}  // namespace tv
