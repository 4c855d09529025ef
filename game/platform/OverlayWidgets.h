#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace tv {
class Button;
class Component;
class Image;
class Object;
class Transform;
class World;
}  // namespace tv

namespace game {

// The words of an overlay in the game's four languages.
struct OverlayWords {
    const char* us;
    const char* kr;
    const char* jp;
    const char* cn;

    // In the language the player has picked (English without the settings store).
    std::string InCurrentLanguage() const;
};

// Builders for the screens the local services draw over the game (the video card, the
// banner strip, the leaderboard panel). They are made in code, so that a scene needs no
// content for them and they look the same in every scene. Sizes are in reference pixels of
// a 1280x720 canvas.
class OverlayWidgets {
public:
    // Above every canvas of the game's own scenes.
    static constexpr int kSortOrder = 1000;

    // A canvas object under parent.
    static tv::Object& Canvas(tv::Transform& parent, const char* name, int sortOrder);
    // A plain rectangle between two anchors of its parent (size 0 fills them). One that
    // catches pointers keeps presses from whatever lies below it.
    static tv::Image& Rectangle(tv::Object& parent, const char* name, tv::Vec2 anchorMin,
                                tv::Vec2 anchorMax, tv::Vec2 size, tv::Color colour,
                                bool catchesPointers);
    static tv::Text& Label(tv::Object& parent, const char* name, std::string text, int fontSize,
                           tv::Vec2 anchoredPosition, tv::Vec2 size,
                           tv::TextAlignment alignment = tv::TextAlignment::MiddleCenter);
    // Makes the object pressable: a press calls target's method (registered with content).
    static tv::Button& OnPress(tv::Object& object, tv::Component& target, const char* method);
    // A button at the parent's centre plus anchoredPosition that calls target's method
    // (registered with content) when pressed.
    static tv::Button& Button(tv::Object& parent, const char* name, std::string label,
                              tv::Vec2 anchoredPosition, tv::Vec2 size, tv::Component& target,
                              const char* method);
};

}  // namespace game
