#pragma once

namespace tv {

// The platform a run on a screen gets: a desktop window, or the page's canvas in the browser
// build. Both take the same settings and open the same way.
#ifdef __EMSCRIPTEN__
class WebPlatform;
using ScreenPlatform = WebPlatform;
#else
class WindowPlatform;
using ScreenPlatform = WindowPlatform;
#endif

}  // namespace tv
