/*
 * Checks the two sound components that outlive their scene, running the same tests for both
 * through a typed suite. Each scene load adds another surviving copy and moves the shared Instance
 * to the newest, and SoundEnd called through Instance ends that copy alone. ClassName links a type
 * to its fixture scenes and to the objects of the same name inside them.
 */
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "game/services/CinematicMusic.h"
#include "game/services/ZombieSound.h"
#include "tests/game/sound/SoundFixture.h"

namespace game::test {
namespace {

using Lines = std::vector<std::string>;

// Left undefined on purpose of the specialisations below: a type added to Kinds without one does
// not link.
template <class T>
const char* ClassName();
template <>
const char* ClassName<ZombieSound>() {
    return "ZombieSound";
}
template <>
const char* ClassName<CinematicMusic>() {
    return "CinematicMusic";
}

// The scenes "<Class> 1" and "<Class> 2" each hold an object of that name carrying a looping
// player and the component.
template <class T>
class CarriedSound : public SoundFixture {
protected:
    std::string Scene(int n) const { return std::string(ClassName<T>()) + " " + std::to_string(n); }
};

using Kinds = ::testing::Types<ZombieSound, CinematicMusic>;
TYPED_TEST_SUITE(CarriedSound, Kinds);

TYPED_TEST(CarriedSound, EverySceneCopySurvivesAndSoundEndEndsTheNewest) {
    this->Load(this->Scene(1));
    TypeParam* older = TypeParam::Instance.Get();
    ASSERT_NE(older, nullptr);
    this->Load(this->Scene(2));
    TypeParam* newer = TypeParam::Instance.Get();
    ASSERT_NE(newer, nullptr);
    EXPECT_NE(newer, older);
    // Found by name after the second load, which already proves that the older object survived it.
    tv::Object& first = this->Object(this->Scene(1));
    EXPECT_TRUE(first.template GetComponent<tv::AudioPlayer>()->isPlaying());

    this->Forget();
    TypeParam::Instance->SoundEnd();
    EXPECT_EQ(this->LogMatching(), (Lines{"W >>> SoundEnd"}));
    this->Frames(1);
    // Instance becomes null and does not fall back to the older copy, although that one is still
    // playing.
    EXPECT_FALSE(TypeParam::Instance);
    EXPECT_EQ(this->world.Find(this->Scene(2), true), nullptr);
    EXPECT_EQ(this->world.Find(this->Scene(1), true), &first);
    EXPECT_TRUE(first.template GetComponent<tv::AudioPlayer>()->isPlaying());
}

// With no player beside it, SoundEnd logs an error and leaves the object, and Instance, in place.
TYPED_TEST(CarriedSound, WithoutAPlayerLogsAndStays) {
    tv::Object& bare = this->world.CreateObject("Bare");
    bare.AddComponent<TypeParam>();
    TypeParam::Instance->SoundEnd();
    EXPECT_EQ(this->LogMatching(),
              (Lines{"W >>> SoundEnd", "E >>> SoundEnd - audioSource is null"}));
    this->Frames(1);
    EXPECT_EQ(TypeParam::Instance->gameObject().name(), "Bare");
    EXPECT_TRUE(bare.survivesSceneLoad());
}

}  // namespace
}  // namespace game::test
