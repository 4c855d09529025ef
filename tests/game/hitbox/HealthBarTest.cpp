// The floating bars of the yard's zombies: A has no capsule (anchored 1.5 up), B has a
// capsule 2.4 high.
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"
#include "game/characters/HitCollider.h"
#include "game/characters/PlayerUI.h"
#include "tests/game/hitbox/HitboxFixture.h"

namespace game::test {
namespace {

// Works out the expected point straight from the camera, apart from the bar's own code. The depth
// in z is dropped, as widgets are compared in two dimensions.
tv::Vec2 ScreenPointAbove(const tv::World& world, const tv::Object& zombie, float height) {
    const tv::Camera* camera = tv::Camera::Main(world);
    const tv::Vec3 p =
        camera->WorldToScreenPoint(zombie.transform().position() + tv::Vec3{0, height, 0});
    return {p.x, p.y};
}

struct AnchorRow {
    const char* zombie;
    float height;
};

class BarAnchor : public HitboxFixture, public ::testing::WithParamInterface<AnchorRow> {};

TEST_P(BarAnchor, FollowsItsZombieOnScreen) {
    const AnchorRow& row = GetParam();
    Load("Yard");
    CharacterControl& zombie = Character(row.zombie);
    PlayerUI* bar = zombie.EnegyUI.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform().parent(), &Object("Canvas").transform());
    EXPECT_FLOAT_EQ(bar->characterContorllerHeight, row.height);
    const auto* widget = bar->gameObject().GetComponent<tv::Widget>();

    // The last place is raised by 0.5 to show that the anchor height is added to the zombie's own:
    // for zombie B the target must be at 0.5 + 2.4 = 2.9.
    for (const tv::Vec3 to : {tv::Vec3{1.5f, 0, 0}, tv::Vec3{-2, 0, 4}, tv::Vec3{3, 0.5f, 1}}) {
        zombie.transform().SetPosition(to);
        // The bar catches up with the move during a frame, so one must run before its position is
        // read.
        world.Step(kFrame);
        const tv::Vec2 expected =
            ScreenPointAbove(world, zombie.gameObject(), row.height) + tv::Vec2{0, 30};
        EXPECT_NEAR(glm::distance(widget->screenPosition(), expected), 0, 1e-2);
        EXPECT_NEAR(glm::distance(bar->targetPosition, to + tv::Vec3{0, row.height, 0}), 0, 1e-5);
    }
}

INSTANTIATE_TEST_SUITE_P(Zombies, BarAnchor,
                         ::testing::Values(AnchorRow{"Zombie A", PlayerUI::kDefaultHeight},
                                           AnchorRow{"Zombie B", 2.4f}),
                         [](const auto& p) { return std::string(p.param.zombie).substr(7); });

TEST_F(HitboxFixture, BarShowsOnlyAfterAHitAndTracksTheEnergy) {
    Load("Yard");
    CharacterControl& a = Character("Zombie A");
    PlayerUI& bar = *a.EnegyUI;
    tv::Object& image = *bar.ImageBar;
    RunFor(1.0);
    EXPECT_FALSE(image.activeSelf());
    EXPECT_FLOAT_EQ(bar.playerHealthSlider->value, 1.0f);

    // The window opens at 0.05 s, so at 0.1 s the blow has landed: 100 - 50 leaves 50, and the
    // slider shows the share 0.5. By 0.4 s the image is hidden again, but the slider keeps its
    // value.
    Character("Hero").HitCollierControl->HitActionNormal(0.05f, 0.2f, 50);
    RunFor(0.1);
    EXPECT_EQ(a.Enegy, 50);
    EXPECT_TRUE(image.activeSelf());
    EXPECT_FLOAT_EQ(bar.playerHealthSlider->value, 0.5f);
    RunFor(0.3);
    EXPECT_FALSE(image.activeSelf());
    EXPECT_FLOAT_EQ(bar.playerHealthSlider->value, 0.5f);
}

TEST_F(HitboxFixture, BarGoesTheFrameAfterItsZombie) {
    Load("Yard");
    CharacterControl& a = Character("Zombie A");
    tv::Ref<tv::Object> bar = &a.EnegyUI->gameObject();
    // Takes only the zombie away at once. The bar notices in its next frame, hence the check on
    // either side of the step.
    world.DestroyNow(&a.gameObject());
    EXPECT_TRUE(bar);
    world.Step(kFrame);
    EXPECT_FALSE(bar);
}

TEST_F(HitboxFixture, BarWithoutTargetComplainsAndGoes) {
    Load("Yard");
    tv::Object* made = Instantiate("enemy_bar");
    ASSERT_NE(made, nullptr);
    tv::Ref<tv::Object> bar = made;
    const double start = Now();
    made->GetComponent<PlayerUI>()->SetTarget(nullptr);
    // The error is written during the call, before any frame; the bar itself goes only with the
    // step below.
    EXPECT_EQ(Since(log, start, "E "),
              std::vector<std::string>{"E <Color=Red><a>Missing</a></Color> PlayMakerManager "
                                       "target for PlayerUI.SetTarget."});
    world.Step(kFrame);
    EXPECT_FALSE(bar);
}

// Two zombies whose anchors nearly meet on the screen: the bar shown second is lifted clear
// of the first, while both bar objects stay on their anchors.
TEST_F(HitboxFixture, ShownBarsNeverCoverOneAnother) {
    Load("Yard");
    CharacterControl& a = Character("Zombie A");
    CharacterControl& b = Character("Zombie B");
    a.transform().SetPosition({1.5f, 0, 0});
    b.transform().SetPosition({1.55f, PlayerUI::kDefaultHeight - 2.4f, 0});
    a.EnegyUI->Show(true);
    b.EnegyUI->Show(true);
    for (int frame = 0; frame < 3; ++frame) {
        world.Step(kFrame);
        const tv::Rect ra = a.EnegyUI->ImageBar->GetComponent<tv::Widget>()->canvasRect();
        const tv::Rect rb = b.EnegyUI->ImageBar->GetComponent<tv::Widget>()->canvasRect();
        const bool apart = ra.max.y <= rb.min.y || rb.max.y <= ra.min.y || ra.max.x <= rb.min.x ||
                           rb.max.x <= ra.min.x;
        EXPECT_TRUE(apart) << ra.min.y << ".." << ra.max.y << " and " << rb.min.y << ".."
                           << rb.max.y;
        for (CharacterControl* z : {&a, &b}) {
            const tv::Vec2 anchor =
                ScreenPointAbove(world, z->gameObject(), z->EnegyUI->characterContorllerHeight) +
                tv::Vec2{0, 30};
            EXPECT_NEAR(
                glm::distance(z->EnegyUI->gameObject().GetComponent<tv::Widget>()->screenPosition(),
                              anchor),
                0, 1e-2);
        }
    }
    // Alone on the screen, each bar shows right on its anchor again.
    const auto lift = [](CharacterControl& z) {
        return z.EnegyUI->ImageBar->GetComponent<tv::Widget>()->anchoredPosition.y;
    };
    EXPECT_GT(lift(a) + lift(b), 5.0f);
    a.EnegyUI->Show(false);
    world.Step(kFrame);
    EXPECT_EQ(lift(b), 0.0f);
}

}  // namespace
}  // namespace game::test
