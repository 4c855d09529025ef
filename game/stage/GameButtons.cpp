#include "game/stage/GameButtons.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "game/services/Peers.h"
#include "game/stage/TorvaneMain.h"

namespace game {

TV_COMPONENT(GameButtons) {
    t.Method("ClickSword", &GameButtons::ClickSword);
    t.Method("ClickSpecial1", &GameButtons::ClickSpecial1);
    t.Method("ClickSpecial2", &GameButtons::ClickSpecial2);
    t.Method("ClickSpecial3", &GameButtons::ClickSpecial3);
    t.Method("ClickKick", &GameButtons::ClickKick);
    t.Method("ClickDash", &GameButtons::ClickDash);
    t.Method("ClickMenu", &GameButtons::ClickMenu);
}

namespace {

// The interface is shown only once the playable hero is active, so a press without the
// facade is a stage built without one: said once, then the buttons do nothing.
TorvaneMain* Hero() {
    return Peers::Required(TorvaneMain::Instance, "GameButtons", "TorvaneMain",
                           "the action buttons do nothing");
}

}  // namespace

void GameButtons::ClickSword() {
    if (TorvaneMain* hero = Hero()) hero->ActionSword();
}

void GameButtons::ClickSpecial1() {
    if (TorvaneMain* hero = Hero()) hero->ActionSpecial1();
}

void GameButtons::ClickSpecial2() {
    if (TorvaneMain* hero = Hero()) hero->ActionSpecial2();
}

void GameButtons::ClickSpecial3() {
    if (TorvaneMain* hero = Hero()) hero->ActionSpecial3();
}

void GameButtons::ClickKick() {
    if (TorvaneMain* hero = Hero()) hero->ActionKick();
}

void GameButtons::ClickDash() {
    if (TorvaneMain* hero = Hero()) hero->ActionDash();
}

void GameButtons::ClickMenu() {
    if (TorvaneMain* hero = Hero()) hero->ActionMenu();
}

}  // namespace game
