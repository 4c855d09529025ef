/*
 * Plays stages in simulated time, with input going only through the button queue and the stick.
 * Whatever advances a stage ends in Frames, which notes the game time of each step; RunFor,
 * RunUntil and PlayUntil are built on it. PlayFrame chooses between swinging, waiting and walking
 * from the zombies' positions and the state of the step. The other helpers look up objects or
 * search the trace and log.
 */
#include "tests/game/stageplay/StagePlayFixture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/services/BGMType.h"
#include "game/services/SoundType.h"

namespace stageplay {

namespace {

gametest::GameWorld::Options Fixture() {
    gametest::GameWorld::Options options;
    options.folder = "stageplay";
    options.frame = kFrame;
    options.clips = gametest::GameWorld::ClipsFor<game::SoundType>(0.02);
    for (const gametest::GameWorld::Clip& clip : gametest::GameWorld::ClipsFor<game::BGMType>(0.02))
        options.clips.push_back(clip);
    return options;
}

}  // namespace

StagePlayFixture::StagePlayFixture() : gametest::GameWorld(Fixture()) {
    auto simulated = std::make_unique<tv::SimulatedClock>();
    // The world takes over the clock in the move below, so the raw pointer is fetched first and is
    // good only while the world keeps that clock.
    clock = simulated.get();
    world.SetClock(std::move(simulated));
    world.random().Seed(1);
}

void StagePlayFixture::Open(const std::string& scene, const std::function<void()>& prepare) {
    Load("00.Boot");
    if (prepare) prepare();
    // Comes after prepare so that its store writes leave no lines behind, and a later search for
    // the first write of a key finds the stage's own.
    Forget();
    Load(scene);
}

void StagePlayFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Read before the step because Now may have moved on afterwards; this is the time that
        // lines written in the frame carry.
        lastFrame = Now();
        world.Step(kFrame);
    }
}

void StagePlayFixture::RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.5 s gives 30 frames even if the division comes
    // out just under 30.
    Frames(static_cast<int>(seconds / kFrame + 0.5));
}

bool StagePlayFixture::RunUntil(const std::function<bool()>& done, double timeout) {
    // Unscaled time goes on while the game is paused, so the timeout still ends the wait then.
    const double end = world.time().unscaledTime() + timeout;
    while (!done() && world.time().unscaledTime() < end)
        Frames(1);
    return done();
}

tv::Input& StagePlayFixture::Input() {
    return *world.GetSystem<tv::Input>();
}

void StagePlayFixture::Press(const std::string& button) {
    Input().QueuePress(button);
}

void StagePlayFixture::Stick(float horizontal) {
    Input().SetScriptAxes({horizontal, 0});
}

void StagePlayFixture::PlayFrame(const std::function<bool()>& holdFire) {
    if (ZombieInReach()) {
        Stick(0);
        // lastSwing starts at -1, so the first press is allowed even at time 0.
        if (!(holdFire && holdFire()) && Now() - lastSwing >= 0.3) {
            Press("Sword");
            lastSwing = Now();
        }
    } else {
        Stick(Waves().IsStepClear() ? 1.f : 0.f);
    }
    Frames(1);
}

bool StagePlayFixture::PlayUntil(const std::function<bool()>& done, double timeout,
                                 const std::function<bool()>& holdFire) {
    const double end = Now() + timeout;
    while (!done() && Now() < end)
        PlayFrame(holdFire);
    // Lets go of the stick so the hero does not walk on in the frames a test runs next.
    Stick(0);
    // Asked again after the loop, so done must bear being called twice for the same frame.
    return done();
}

tv::Object& StagePlayFixture::Object(std::string_view path) {
    tv::Object* o = world.Find(path, true);
    if (!o) ADD_FAILURE() << "no object " << path;
    return *o;
}

bool StagePlayFixture::Shown(std::string_view path) {
    return Object(path).activeInHierarchy();
}

game::CharacterControl& StagePlayFixture::Hero() {
    return *Object("Torvane").GetComponent<game::CharacterControl>();
}

std::vector<game::CharacterControl*> StagePlayFixture::LiveZombies() const {
    std::vector<game::CharacterControl*> out;
    for (const auto& o : world.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        auto* c = o->GetComponent<game::CharacterControl>();
        if (c && !c->IsPlayer && !c->IsDie() && !c->IsWake && !c->IsUnderGround) out.push_back(c);
    }
    return out;
}

bool StagePlayFixture::ZombieInReach() const {
    const game::CharacterControl* hero =
        game::GameMain::Instance
            ? game::GameMain::Instance->Torvane->GetComponent<game::CharacterControl>()
            : nullptr;
    if (!hero) return false;
    const tv::Vec3 h = hero->transform().position();
    for (const game::CharacterControl* z : LiveZombies()) {
        const tv::Vec3 at = z->transform().position();
        // Reach is to the right only: with the hero at x 5, a zombie at 6.9 counts, but one at 7
        // or at 4 does not.
        if (!z->IsDrop && at.x > h.x && at.x - h.x < 2 && std::abs(at.z - h.z) < 1) return true;
    }
    return false;
}

std::vector<std::string> StagePlayFixture::GameTraced() const {
    std::vector<std::string> out;
    for (const Line& l : trace)
        if (!l.text.starts_with("play ") && !l.text.starts_with("anim ")) out.push_back(l.text);
    return out;
}

double StagePlayFixture::FirstTraced(std::string_view text) const {
    for (const Line& l : trace)
        if (l.text == text) return l.time;
    return -1;
}

double StagePlayFixture::FirstLogged(std::string_view text) const {
    for (const Line& l : log)
        if (l.text == text) return l.time;
    return -1;
}

}  // namespace stageplay
