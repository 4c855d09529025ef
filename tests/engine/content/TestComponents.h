#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

// Components the content tests write into: a field of every kind, an enum, a list of
// structs, method bindings, and an abstract base with a derived type.
namespace tvtest {

enum class Mood { Calm = 0, Angry = 5, Sleepy = 7 };
void DescribeEnum(tv::EnumBuilder& e, Mood*);

struct Wave {
    int count = 0;
    float delay = 0;
    tv::Ref<tv::Object> spawnPoint;
    static void Describe(tv::StructBuilder<Wave>& s);
};

class Probe : public tv::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double weight = 0;
    std::string label;
    std::string file;  // a file of the content folder
    tv::Vec2 size{0, 0};
    tv::Vec3 offset{0, 0, 0};
    tv::Color tint;
    tv::Quat turn{1, 0, 0, 0};
    Mood mood = Mood::Calm;
    tv::Ref<tv::Object> target;
    tv::Ref<tv::Transform> anchor;
    tv::Ref<Probe> peer;
    tv::Ref<tv::Component> anyPart;
    tv::TemplateRef spawn;
    tv::MethodBinding onHit;
    std::vector<tv::MethodBinding> onClick;
    std::vector<Wave> waves;
    std::vector<int> numbers;

    // What Awake saw: content values must already be in place.
    int countAtAwake = -1;
    tv::Object* targetAtAwake = nullptr;
    void Awake() override {
        countAtAwake = count;
        targetAtAwake = target.Get();
    }
};

class Receiver : public tv::Component {
public:
    int hits = 0;
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Add(int n) { calls.push_back("Add " + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale " + std::to_string(f)); }
    void Toggle(bool b) { calls.push_back(b ? "Toggle on" : "Toggle off"); }
    void Say(std::string s) { calls.push_back("Say " + s); }
};

class Widget : public tv::Component {
public:
    float alpha = 1;
    virtual const char* Kind() const = 0;
};

class Label : public Widget {
public:
    std::string text;
    tv::Ref<Widget> sibling;
    const char* Kind() const override { return "Label"; }
};

}  // namespace tvtest
