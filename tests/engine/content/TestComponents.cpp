/*
 * Describes the tests' enum, struct and component types to the engine, so that content files can
 * fill their fields and bind their methods. The strings are the names used in the JSON and
 * repeated in the expected error messages, so a change here has to be made there too.
 */
#include "tests/engine/content/TestComponents.h"

#include "engine/core/ComponentType.h"

namespace tvtest {

// The pointer has no name and is never read; its type alone picks this overload. The numbers must
// match those in Mood, and the error for an unknown name lists the names in this order.
void DescribeEnum(tv::EnumBuilder& e, Mood*) {
    e.Value("Calm", 0).Value("Angry", 5).Value("Sleepy", 7);
}

void Wave::Describe(tv::StructBuilder<Wave>& s) {
    s.Field("count", &Wave::count);
    s.Field("delay", &Wave::delay);
    s.Field("spawnPoint", &Wave::spawnPoint);
}

TV_COMPONENT(Probe) {
    t.Field("flag", &Probe::flag);
    t.Field("count", &Probe::count);
    t.Field("speed", &Probe::speed);
    t.Field("weight", &Probe::weight);
    t.Field("label", &Probe::label);
    // Unlike label, also a string, this one is checked as a path inside the content folder, so
    // "/etc/passwd" is refused.
    t.FileField("file", &Probe::file);
    t.Field("size", &Probe::size);
    t.Field("offset", &Probe::offset);
    t.Field("tint", &Probe::tint);
    t.Field("turn", &Probe::turn);
    t.Field("mood", &Probe::mood);
    t.Field("target", &Probe::target);
    t.Field("anchor", &Probe::anchor);
    t.Field("peer", &Probe::peer);
    t.Field("anyPart", &Probe::anyPart);
    t.Field("spawn", &Probe::spawn);
    t.Field("onHit", &Probe::onHit);
    t.Field("onClick", &Probe::onClick);
    t.Field("waves", &Probe::waves);
    t.Field("numbers", &Probe::numbers);
}

TV_COMPONENT(Receiver) {
    t.Field("hits", &Receiver::hits);
    t.Method("Ping", &Receiver::Ping);
    t.Method("Add", &Receiver::Add);
    t.Method("Scale", &Receiver::Scale);
    t.Method("Toggle", &Receiver::Toggle);
    t.Method("Say", &Receiver::Say);
}

TV_COMPONENT(Widget) {
    // Widget has a pure virtual method and cannot be created, so a scene that names it gets an
    // error.
    t.Abstract();
    t.Field("alpha", &Widget::alpha);
}

TV_COMPONENT(Label) {
    // Must be the name under which the base is described above.
    t.Base("Widget");
    t.Field("text", &Label::text);
    t.Field("sibling", &Label::sibling);
}

}  // namespace tvtest
