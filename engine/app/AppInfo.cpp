/*
 * Keeps the version and language given at construction, and checks a web address before tracing it
 * and, where launching is on, handing it to UrlOpener.
 */
#include "engine/app/AppInfo.h"

#include "engine/app/UrlOpener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace tv {

AppInfo::AppInfo(World& world, std::string version, std::string deviceLanguage, bool launchUrls)
    : WorldSystem(world),
      version_(std::move(version)),
      deviceLanguage_(std::move(deviceLanguage)),
      launchUrls_(launchUrls) {}

bool AppInfo::OpenUrl(std::string_view address) {
    if (!UrlOpener::IsWebAddress(address)) {
        Log::Warning("[AppInfo] OpenUrl refused \"{}\": only http and https addresses open",
                     address);
        return false;
    }
    world().trace().Write("url", address);
    if (!launchUrls_) return true;
    std::string error;
    // A failed launch is logged but does not change the result, which tells only whether the
    // address was accepted.
    if (!UrlOpener::Launch(std::string(address), error))
        Log::Warning("[AppInfo] OpenUrl {}: {}", address, error);
    return true;
}

}  // namespace tv
