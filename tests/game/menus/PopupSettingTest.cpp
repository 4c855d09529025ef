#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "game/menus/PopupSetting.h"
#include "tests/game/menus/MenusFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

using Strings = std::vector<std::string>;

// The fixture menu's graphics popup, whose component sits on its hidden panel: nothing of it
// runs until the settings button first shows the panel.
class PopupSettingTest : public menustest::MenusFixture {
protected:
    void Enter(const std::function<void(tv::PersistentStore&)>& saved = {}) {
        Load("00.Boot");
        Frames(1);
        if (saved) saved(store());
        Load("01.Menu");
        Frames(1);
        Forget();
    }
    // The sprites of the low, medium and high buttons.
    Strings Backgrounds() {
        Strings out;
        for (const char* button : {"Low", "Medium", "High"})
            out.push_back(Get<tv::Image>(std::string("Canvas/PopupSetting/") + button).sprite);
        return out;
    }
    int Quality() { return world.GetSystem<tv::RenderSettings>()->qualityLevel(); }
    // What the popup did, in order: the click, the quality applied and the choice stored.
    Strings Effects() const {
        Strings out;
        for (const std::string& line : trace)
            if (line.starts_with("sound ") || line.starts_with("quality ") ||
                line.starts_with("store."))
                out.push_back(line);
        return out;
    }
};

// The stored choice is applied and written back the first time the popup shows; a choice the
// game does not offer, or a damaged value, gets the weak phone's level and no highlight.
TEST_F(PopupSettingTest, TheStoredChoiceIsAppliedWhenThePopupFirstShows) {
    struct Case {
        const char* what;
        std::function<void(tv::PersistentStore&)> saved;
        Strings effects;  // after the click
        Strings backgrounds;
    };
    const Case cases[] = {
        {"first start", {}, {"quality 5", "store.set Graphics int 2"}, {"ring", "ring", "circle"}},
        {"low kept",
         [](tv::PersistentStore& s) { s.SetInt("Graphics", 0); },
         {"quality 1", "store.set Graphics int 0"},
         {"circle", "ring", "ring"}},
        {"out of range",
         [](tv::PersistentStore& s) { s.SetInt("Graphics", 7); },
         {"quality 1", "store.set Graphics int 7"},
         {"ring", "ring", "ring"}},
        {"negative",
         [](tv::PersistentStore& s) { s.SetInt("Graphics", -1); },
         {"quality 1", "store.set Graphics int -1"},
         {"ring", "ring", "ring"}},
        {"damaged",
         [](tv::PersistentStore& s) { s.SetString("Graphics", "high"); },
         {"quality 5", "store.set Graphics int 2"},
         {"ring", "ring", "circle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Enter(c.saved);
        EXPECT_THAT(Effects(), IsEmpty()) << "nothing before the popup shows";
        Press("Settings");
        Strings expected = {"sound Button"};
        expected.insert(expected.end(), c.effects.begin(), c.effects.end());
        EXPECT_THAT(Effects(), ElementsAreArray(expected));
        EXPECT_THAT(Backgrounds(), ElementsAreArray(c.backgrounds));
    }
}

TEST_F(PopupSettingTest, EachChoiceClicksAppliesItsLevelAndIsKept) {
    struct Case {
        const char* button;
        int quality;
        int stored;
        Strings backgrounds;
    };
    const Case cases[] = {
        {"Low", 1, 0, {"circle", "ring", "ring"}},
        {"Medium", 3, 1, {"ring", "circle", "ring"}},
        {"High", 5, 2, {"ring", "ring", "circle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Enter([](tv::PersistentStore& s) { s.SetInt("Graphics", 1); });
        Press("Settings");
        Forget();
        Press(c.button);
        EXPECT_THAT(Effects(), ElementsAre("sound Button", "quality " + std::to_string(c.quality),
                                           "store.set Graphics int " + std::to_string(c.stored)));
        EXPECT_EQ(Quality(), c.quality);
        EXPECT_EQ(store().GetInt("Graphics", -1), c.stored);
        EXPECT_THAT(Backgrounds(), ElementsAreArray(c.backgrounds));
    }
}

// Closing hides the panel and keeps the choice in force; showing it again applies nothing
// anew, since the popup has started already.
TEST_F(PopupSettingTest, CloseHidesThePanelAndChangesNothing) {
    Enter();
    Press("Settings");
    Press("Low");
    Forget();
    Press("Close");
    EXPECT_FALSE(Shown("Canvas/PopupSetting"));
    EXPECT_THAT(Effects(), ElementsAre("sound Button"));
    EXPECT_EQ(Quality(), 1);

    Forget();
    Press("Settings");
    EXPECT_TRUE(Shown("Canvas/PopupSetting"));
    EXPECT_THAT(Effects(), ElementsAre("sound Button"));
    EXPECT_THAT(Backgrounds(), ElementsAre("circle", "ring", "ring"));
}

}  // namespace
