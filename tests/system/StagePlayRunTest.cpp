#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/TempFolder.h"
#include "game/characters/CharacterControl.h"
#include "game/characters/ZombieType.h"
#include "tests/system/BinaryRun.h"

namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

// A stage fought by a scripted player who holds the stick to the right from the start and
// taps the sword button every second: he walks on whenever the way is open and every zombie
// walks into his blade.
class StagePlayRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(scratch.Create("torvane-stageplay-", error)) << error;
    }

    std::filesystem::path Path(const std::string& name) const { return scratch.path() / name; }
    systest::BinaryResult Prefs(const std::string& data, Strings words) {
        words.insert(words.begin(), {"prefs", "--data-dir", Path(data).string()});
        return systest::RunBinary(words, Path("home"));
    }
    // A save as the stage before would have left it.
    void Carried(const std::string& data) {
        ASSERT_EQ(Prefs(data, {"set", "Enegy", "int", "150"}).exitCode, 0);
        ASSERT_EQ(Prefs(data, {"set", "SaveScore", "int", "300"}).exitCode, 0);
    }
    static std::string Command(double time, const std::string& what) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "at %.6f ", time);
        return stamp + what;
    }
    static Strings Fighting(double until) {
        Strings script = {"at 0 axis 1 0"};
        for (int second = 0; second + 0.5 < until; ++second)
            script.push_back("at " + std::to_string(second) + ".5 press Sword");
        return script;
    }
    // Runs 11.Stage1 of the stageplay fixture with this script; the log and the trace are
    // kept under `name`.
    void Play(const std::string& name, Strings script) {
        {
            std::ofstream out(Path(name + ".input"));
            for (const std::string& line : script)
                out << line << "\n";
        }
        const systest::BinaryResult run = systest::RunBinary(
            {"--headless", "--content", std::string(TORVANE_FIXTURES_DIR) + "/game/stageplay",
             "--scene", "11.Stage1", "--device-language", "English", "--data-dir",
             Path(name).string(), "--input", Path(name + ".input").string(), "--log",
             Path(name + ".log").string(), "--trace", Path(name + ".trace").string()},
            Path("home"));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    Strings Log(const std::string& name) { return systest::ReadLines(Path(name + ".log")); }
    Strings Trace(const std::string& name) { return systest::ReadLines(Path(name + ".trace")); }

    static double TimeOf(const std::string& line) { return std::strtod(line.c_str(), nullptr); }
    static std::string Event(const std::string& line) { return line.substr(line.find(' ') + 1); }
    static std::string At(double time, const std::string& event) {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%.3f ", time);
        return stamp + event;
    }
    static Strings Starting(const Strings& lines, std::initializer_list<const char*> words) {
        Strings out;
        for (const std::string& l : lines)
            for (const char* w : words)
                if (Event(l).starts_with(w)) out.push_back(l);
        return out;
    }
    // The log lines of the waves, without their times.
    static Strings WaveLines(const Strings& log) {
        Strings out;
        for (const std::string& l : log) {
            const std::string text = Event(l);
            for (const char* p : {"W >>> EnemyManager_OnStep", "W >>> ShowArrow",
                                  "W >>> WakeZombie", "W >>> UndergroundZombie"})
                if (text.starts_with(p)) out.push_back(text);
        }
        return out;
    }

    tv::TempFolder scratch;
};

TEST_F(StagePlayRun, AScriptedPlayerClearsTheStageAndTheSaveCarriesOn) {
    // A first run finds the moment the fifth wave dies: the hero's energy is saved then.
    Carried("scout");
    Play("scout", [] {
        Strings s = Fighting(60);
        s.push_back(Command(60, "quit"));
        return s;
    }());
    const Strings scoutTrace = Trace("scout");
    const Strings saved = Starting(scoutTrace, {"store.set Enegy"});
    ASSERT_EQ(saved.size(), 1u) << "the stage was not cleared in 60 s";
    const double cleared = TimeOf(saved[0]);

    // The same run, with the store popup answered half a second after it came up.
    const double pressed = cleared + 0.5;
    Carried("run");
    Play("run", [&] {
        Strings s = Fighting(60);
        s.push_back(Command(pressed, "press No"));
        s.push_back(Command(pressed + 8, "quit"));
        // The script runs in time order.
        std::stable_sort(s.begin(), s.end(), [](const std::string& a, const std::string& b) {
            return std::strtod(a.c_str() + 3, nullptr) < std::strtod(b.c_str() + 3, nullptr);
        });
        return s;
    }());
    const Strings trace = Trace("run");
    const Strings log = Log("run");
    // Up to the clear the runs are the same line for line.
    const auto upTo = [&](const Strings& lines) {
        Strings out;
        for (const std::string& l : lines)
            if (TimeOf(l) <= cleared) out.push_back(l);
        return out;
    };
    EXPECT_EQ(upTo(trace), upTo(scoutTrace));

    // Every zombie falls at the first blow: one slash for each of the stage's nine zombies.
    using game::ZombieType;
    int score = 300;
    for (ZombieType kind : {ZombieType::Middle, ZombieType::Middle, ZombieType::Middle,
                            ZombieType::Normal, ZombieType::Solider, ZombieType::Normal,
                            ZombieType::Normal, ZombieType::Normal, ZombieType::Solider})
        score += game::CharacterControl::ScorePoints(kind);
    EXPECT_EQ(Starting(trace, {"sound SlashHit"}).size(), 9u);
    const int bites = static_cast<int>(Starting(trace, {"sound TorvaneHit"}).size());
    const int potions = static_cast<int>(Starting(trace, {"sound GetPotion"}).size());
    const int enegy = std::min(200, 150 - 10 * bites + 50 * potions);

    const Strings music = Starting(trace, {"music"});
    // The menu's, the stage's and, when the draw differs, the next stage's.
    ASSERT_TRUE(music.size() == 2 || music.size() == 3) << ::testing::PrintToString(music);
    for (size_t i = 1; i < music.size(); ++i)
        EXPECT_THAT(Event(music[i]), AnyOf("music Game1", "music Game2", "music Game3"));
    Strings expected = {
        At(0, "scene 00.Boot"),
        At(0, "store.set Language string US"),
        At(0, "music Menu"),
        At(0, "scene 11.Stage1"),
        At(0, "store.set ClearStage int 1"),
        music[1],
        At(cleared, "store.set Enegy int " + std::to_string(enegy)),
        At(pressed, "sound Button"),
        At(pressed, "store.set SaveScore int " + std::to_string(score)),
        // The banner 3 s after the press, the change 2 s later, the fade and its tip 2 s more.
        At(pressed + 7, "scene 11.Stage2"),
        // The next stage starts with the frame after.
        At(pressed + 7 + kFrame, "store.set ClearStage int 2"),
    };
    if (music.size() == 3) expected.push_back(music[2]);
    EXPECT_THAT(Starting(trace, {"scene", "music", "store.", "ad-", "banner", "url", "timescale",
                                 "sound Button"}),
                ElementsAreArray(expected));

    EXPECT_THAT(WaveLines(log),
                ElementsAre("W >>> EnemyManager_OnStep - name: Gate Spawn", "W >>> ShowArrow",
                            "W >>> EnemyManager_OnStep - name: Waker", "W >>> WakeZombie",
                            "W >>> WakeZombie", "W >>> ShowArrow",
                            "W >>> EnemyManager_OnStep - name: Digger", "W >>> UndergroundZombie",
                            "W >>> ShowArrow", "W >>> EnemyManager_OnStep - name: Street Spawn",
                            "W >>> EnemyManager_OnStep - name: Sky Spawn", "W >>> ShowArrow",
                            "W >>> EnemyManager_OnStep - name: Biter Spawn",
                            "W >>> EnemyManager_OnStep - name: Late Spawn"));
    // The score goes to the leaderboard only at a game over, a leave or before the ending.
    EXPECT_THAT(Starting(log, {"W [ScoreManager] RecordCenter"}), IsEmpty());
    EXPECT_THAT(Starting(log, {"E "}), IsEmpty());
    EXPECT_THAT(Starting(log, {"W [Input] press"}), IsEmpty()) << "a press found no button";
    EXPECT_THAT(log.back(), ::testing::EndsWith(": quit command"));

    EXPECT_EQ(Prefs("run", {"get", "SaveScore"}).out,
              "SaveScore\tint\t" + std::to_string(score) + "\n");
    EXPECT_EQ(Prefs("run", {"get", "Enegy"}).out, "Enegy\tint\t" + std::to_string(enegy) + "\n");
    EXPECT_EQ(Prefs("run", {"get", "ClearStage"}).out, "ClearStage\tint\t2\n");
}

}  // namespace
