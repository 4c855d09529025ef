/*
 * Makes the canvases, rectangles, labels and buttons that overlay screens are put together from.
 * Canvas, Rectangle and Label each create a child object under the given parent and return a
 * reference, so the caller can adjust the result; Button combines Rectangle, OnPress and Label.
 * InCurrentLanguage picks the words at the moment of the call, so a label already made keeps its
 * text when the language changes.
 */
#include "game/platform/OverlayWidgets.h"

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/services/CommonFunc.h"
#include "game/services/LanguageTable.h"

namespace game {

namespace {
const tv::Color kButtonColour{0.85f, 0.2f, 0.15f, 1};
const tv::Color kLabelColour{1, 1, 1, 1};
}  // namespace

std::string OverlayWords::InCurrentLanguage() const {
    const CommonFunc* settings = CommonFunc::Instance.Get();
    // The conditional yields a temporary string, which this reference keeps alive until the
    // function returns.
    const std::string& lang = settings ? settings->CurrentLang : std::string(LanguageTable::US);
    if (lang == LanguageTable::KR) return kr;
    if (lang == LanguageTable::JP) return jp;
    if (lang == LanguageTable::CN) return cn;
    // A language code that matches none of the above also gets these words.
    return us;
}

tv::Object& OverlayWidgets::Canvas(tv::Transform& parent, const char* name, int sortOrder) {
    tv::Object& o = parent.gameObject().world().CreateObject(name, &parent);
    o.AddComponent<tv::Canvas>()->sortOrder = sortOrder;
    return o;
}

tv::Image& OverlayWidgets::Rectangle(tv::Object& parent, const char* name, tv::Vec2 anchorMin,
                                     tv::Vec2 anchorMax, tv::Vec2 size, tv::Color colour,
                                     bool catchesPointers) {
    tv::Object& o = parent.world().CreateObject(name, &parent.transform());
    auto* image = o.AddComponent<tv::Image>();
    image->anchorMin = anchorMin;
    image->anchorMax = anchorMax;
    // The pivot is the midpoint of the anchors. Anchors {0, 0} and {1, 1} give {0.5, 0.5}, the
    // centre; two anchors at {0, 0} give {0, 0}, so the rectangle extends up and right from that
    // corner.
    image->pivot = {(anchorMin.x + anchorMax.x) / 2, (anchorMin.y + anchorMax.y) / 2};
    image->size = size;
    image->colour = colour;
    image->raycastTarget = catchesPointers;
    return *image;
}

tv::Text& OverlayWidgets::Label(tv::Object& parent, const char* name, std::string text,
                                int fontSize, tv::Vec2 anchoredPosition, tv::Vec2 size,
                                tv::TextAlignment alignment) {
    tv::Object& o = parent.world().CreateObject(name, &parent.transform());
    auto* label = o.AddComponent<tv::Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->anchoredPosition = anchoredPosition;
    label->size = size;
    label->alignment = alignment;
    label->colour = kLabelColour;
    return *label;
}

tv::Button& OverlayWidgets::Button(tv::Object& parent, const char* name, std::string label,
                                   tv::Vec2 anchoredPosition, tv::Vec2 size, tv::Component& target,
                                   const char* method) {
    // Both anchors are at the parent's centre, so the position set next is an offset from there.
    tv::Image& face =
        Rectangle(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, kButtonColour, true);
    face.anchoredPosition = anchoredPosition;
    tv::Object& o = face.gameObject();
    tv::Button& button = OnPress(o, target, method);
    Label(o, "Label", std::move(label), 28, {0, 0}, size);
    return button;
}

tv::Button& OverlayWidgets::OnPress(tv::Object& object, tv::Component& target, const char* method) {
    auto* button = object.AddComponent<tv::Button>();
    tv::MethodBinding binding;
    binding.target = &target;
    // The name is looked up once, while the button is being made, so the target's type must have
    // registered it by then under exactly this spelling. A target without a type leaves the
    // binding with no method.
    binding.method = target.type() ? target.type()->FindMethod(method) : nullptr;
    button->onClick.push_back(std::move(binding));
    return *button;
}

}  // namespace game
