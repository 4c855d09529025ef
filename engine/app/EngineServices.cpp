/*
 * Fills a world with the engine's systems in a fixed order, handing the folders, version and
 * language from the settings to the systems that use them.
 */
#include "engine/app/EngineServices.h"

#include "engine/anim/AnimationLibrary.h"
#include "engine/app/AppInfo.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/StoreSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace tv {

bool EngineServices::Add(World& world, const Settings& settings, std::string& error) {
    // Input stands for the whole set. Testing before anything is added means a second call fails
    // and leaves the world as it was.
    if (world.GetSystem<Input>()) {
        error = "the world already has the engine services";
        return false;
    }
    world.AddSystem<Input>();
    world.AddSystem<UiSystem>();
    world.AddSystem<PhysicsWorld>();
    world.AddSystem<AnimationLibrary>().SetRoot(settings.contentFolder);
    // Silent until a window platform opens the device; headless runs never do.
    world.AddSystem<AudioSystem>().SetClipFolder(settings.clipFolder.string());
    world.AddSystem<TweenSystem>();
    world.AddSystem<RenderSettings>();
    world.AddSystem<StoreSystem>(settings.dataFolder);
    world.AddSystem<AppInfo>(settings.version, settings.deviceLanguage, !settings.headless);
    // With no source given, the world's own setting is left untouched and Add still succeeds.
    if (settings.scenes) world.SetSceneSource(settings.scenes);
    return true;
}

}  // namespace tv
