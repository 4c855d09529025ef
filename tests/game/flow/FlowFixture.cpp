/*
 * Sets up the flow tests' probe as a component type, outside the header.
 */
#include "tests/game/flow/FlowFixture.h"

#include "engine/core/ComponentType.h"

namespace game::test {

TV_COMPONENT(ActivationProbe) {}

}  // namespace game::test
