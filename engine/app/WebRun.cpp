#include "engine/app/WebRun.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>

#include "engine/app/AddressOptions.h"
#include "engine/app/WebButtons.h"
#include "engine/app/WebPlatform.h"
#include "engine/store/StoreCommits.h"

// The page's side (web/engine/pre.js): its address, the save folder's copy to lasting
// storage, and the news that the run has started or stopped.
EM_JS(char*, TorvanePageQuery, (), { return allocateUTF8(location.search || ""); });
EM_JS(void, TorvaneSaveChanged, (), {
    if (Module.torvaneSaveChanged) Module.torvaneSaveChanged();
});
EM_JS(void, TorvaneRunStarted, (), {
    if (Module.torvaneStarted) Module.torvaneStarted();
});
EM_JS(void, TorvaneRunEnded, (int code), {
    if (Module.torvaneEnded) Module.torvaneEnded(code);
});

namespace tv {

WebRun* WebRun::current_ = nullptr;

std::vector<std::string> WebRun::PageArguments() {
    char* query = TorvanePageQuery();
    std::vector<std::string> args = AddressOptions::ToArguments(query ? query : "");
    std::free(query);
    bool traced = false;
    for (const std::string& a : args)
        traced = traced || a.rfind("--trace", 0) == 0;
    // One trace line per console line, as the trace file has them.
    if (!traced) args.emplace_back("--trace=/dev/stdout");
    return args;
}

WebRun::WebRun(const AppConfig& config, const RunOptions& options, std::ostream& err)
    : config_(config), options_(options), session_(config_, options_, err) {}

int WebRun::Begin(const AppConfig& config, const RunOptions& options, std::ostream& err) {
    StoreCommits::Listen([] { TorvaneSaveChanged(); });
    // It lives as long as the page: the browser's frame callback holds it from here on.
    auto* run = new WebRun(config, options, err);
    current_ = run;
    if (!run->session_.Start()) return run->End();
    TorvaneRunStarted();
    emscripten_set_main_loop_arg(&WebRun::Frame, run, 0, 0);
    return 0;
}

void WebRun::Ended(int code) {
    TorvaneRunEnded(code);
}

void WebRun::Frame(void* run) {
    auto* self = static_cast<WebRun*>(run);
    if (self->ended_ || self->session_.PlayFrame()) return;
    emscripten_cancel_main_loop();
    self->End();
}

int WebRun::End() {
    ended_ = true;
    const int code = session_.Finish();
    TorvaneRunEnded(code);
    return code;
}

std::string WebRun::Buttons() const {
    const World* world = session_.world();
    const auto* page = dynamic_cast<const WebPlatform*>(session_.platform());
    if (!world || !page) return "[]";
    return WebButtons::List(*world, page->pageWidth(), page->pageHeight(), page->drawnWidth(),
                            page->drawnHeight());
}

void WebRun::PageHidden(bool hidden) {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e{};
    e.type = hidden ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&e);
}

}  // namespace tv

// Called by the page.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* torvane_buttons() {
    static std::string json;
    json = tv::WebRun::current() ? tv::WebRun::current()->Buttons() : "[]";
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE void torvane_page_hidden(int hidden) {
    tv::WebRun::PageHidden(hidden != 0);
}
}
