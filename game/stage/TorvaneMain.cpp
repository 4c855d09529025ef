/*
 * Passes button presses on to two receivers: the character found on the same object in Awake, and
 * the stage, looked up when the menu button is pressed. The methods are registered by name and
 * hold no state of their own.
 */
#include "game/stage/TorvaneMain.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/characters/CharacterControl.h"
#include "game/services/Peers.h"
#include "game/stage/GameMain.h"

namespace game {

TV_COMPONENT(TorvaneMain) {
    t.Method("ActionSword", &TorvaneMain::ActionSword);
    t.Method("ActionSpecial1", &TorvaneMain::ActionSpecial1);
    t.Method("ActionSpecial2", &TorvaneMain::ActionSpecial2);
    t.Method("ActionSpecial3", &TorvaneMain::ActionSpecial3);
    t.Method("ActionKick", &TorvaneMain::ActionKick);
    t.Method("ActionDash", &TorvaneMain::ActionDash);
    t.Method("ActionMenu", &TorvaneMain::ActionMenu);
}

void TorvaneMain::Awake() {
    Instance = this;
    // Looked up once and kept as a Ref; the action methods ask Get() again at the press and do
    // nothing on null.
    characterControl = GetComponent<CharacterControl>();
    if (!characterControl) tv::Log::Error("[TorvaneMain] Not found characterControl");
}

// Without a character the error above has been written once; the presses then do nothing.
void TorvaneMain::ActionSword() {
    if (CharacterControl* c = characterControl.Get()) c->ClickAction1();
}

// The numbers are shifted by one, because the sword takes ClickAction1: special 1 calls
// ClickAction2, and so on up to special 3 with ClickAction4.
void TorvaneMain::ActionSpecial1() {
    if (CharacterControl* c = characterControl.Get()) c->ClickAction2();
}

void TorvaneMain::ActionSpecial2() {
    if (CharacterControl* c = characterControl.Get()) c->ClickAction3();
}

void TorvaneMain::ActionSpecial3() {
    if (CharacterControl* c = characterControl.Get()) c->ClickAction4();
}

void TorvaneMain::ActionKick() {
    if (CharacterControl* c = characterControl.Get()) c->ClickKick();
}

void TorvaneMain::ActionDash() {
    if (CharacterControl* c = characterControl.Get()) c->ClickDash();
}

// Needs no character, and by looking up GameMain at the press it does not depend on which
// component wakes first.
void TorvaneMain::ActionMenu() {
    if (GameMain* stage = Peers::Required(GameMain::Instance, "TorvaneMain", "GameMain",
                                          "the menu button cannot pause"))
        stage->ClickMenu();
}

}  // namespace game
