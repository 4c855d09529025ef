/*
 * Defines ActivationProbe as an engine component, with an empty TV_COMPONENT body.
 */
#include "tests/game/flow/FlowFixture.h"

namespace game::test {

TV_COMPONENT(ActivationProbe) {}

}  // namespace game::test
