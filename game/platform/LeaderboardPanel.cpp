/*
 * Builds the board's widgets once in Awake, and afterwards only rewrites their texts and switches
 * the canvas on or off. Show numbers the entries in the order it gets them, so the caller must
 * pass them best first. The close button reaches ClickClose by its registered name.
 */
#include "game/platform/LeaderboardPanel.h"

#include <ctime>

#include "engine/core/ComponentType.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/platform/OverlayWidgets.h"
#include "game/services/NumberFormat.h"

namespace game {

TV_COMPONENT(LeaderboardPanel) {
    // Build passes this same name to the close button, so the two strings have to change together.
    t.Method("ClickClose", &LeaderboardPanel::ClickClose);
}

namespace {
const tv::Color kShade{0, 0, 0, 0.7f};
const tv::Color kCard{0.1f, 0.08f, 0.1f, 1};
constexpr float kRowHeight = 40;
constexpr float kFirstRowY = 190;
constexpr OverlayWords kTitle{"Best Scores", "최고 점수", "ベストスコア", "最高分"};
constexpr OverlayWords kNoScores{"No scores yet", "아직 기록이 없습니다", "まだ記録がありません",
                                 "暂无记录"};
constexpr OverlayWords kClose{"Close", "닫기", "閉じる", "关闭"};
}  // namespace

void LeaderboardPanel::Awake() {
    Build();
}

void LeaderboardPanel::Build() {
    // This gives 998, below the 1000 of the rewarded-video card, so that card stays above an open
    // board.
    tv::Object& canvas =
        OverlayWidgets::Canvas(transform(), "LeaderboardCanvas", OverlayWidgets::kSortOrder - 2);
    tv::Object& shade =
        OverlayWidgets::Rectangle(canvas, "Shade", {0, 0}, {1, 1}, {0, 0}, kShade, true)
            .gameObject();
    tv::Object& card = OverlayWidgets::Rectangle(shade, "Board", {0.5f, 0.5f}, {0.5f, 0.5f},
                                                 {640, 620}, kCard, true)
                           .gameObject();
    OverlayWidgets::Label(card, "Title", kTitle.InCurrentLanguage(), 44, {0, 260}, {600, 60}).bold =
        true;
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Rows run downwards: row 0 sits at 190 and row 9 at 190 - 40 * 9 = -170, which stays
        // clear of the close button centred at -260.
        const float y = kFirstRowY - kRowHeight * static_cast<float>(i);
        const tv::Vec2 cell{200, kRowHeight};
        rows_[i].rank = &OverlayWidgets::Label(card, "Rank", "", 28, {-230, y}, {80, kRowHeight},
                                               tv::TextAlignment::MiddleRight);
        rows_[i].score = &OverlayWidgets::Label(card, "Score", "", 28, {-60, y}, cell,
                                                tv::TextAlignment::MiddleRight);
        rows_[i].date = &OverlayWidgets::Label(card, "Date", "", 28, {170, y}, cell,
                                               tv::TextAlignment::MiddleLeft);
    }
    empty_ = &OverlayWidgets::Label(card, "NoScores", kNoScores.InCurrentLanguage(), 30, {0, 0},
                                    {600, 60});
    OverlayWidgets::Button(card, kCloseButtonName, kClose.InCurrentLanguage(), {0, -260}, {220, 64},
                           *this, "ClickClose");
    canvas_ = &canvas;
}

void LeaderboardPanel::Show(const std::vector<LeaderboardEntry>& entries) {
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Rows beyond the list are blanked, so a shorter list leaves no old text behind. With
        // three entries, rows 0 to 2 read "1." to "3." and rows 3 to 9 are empty.
        const bool used = i < entries.size();
        if (tv::Text* t = rows_[i].rank.Get()) t->SetText(used ? std::to_string(i + 1) + "." : "");
        if (tv::Text* t = rows_[i].score.Get())
            t->SetText(used ? NumberFormat::N0(entries[i].score) : "");
        if (tv::Text* t = rows_[i].date.Get())
            t->SetText(used ? FormatDate(entries[i].dateMicros) : "");
    }
    if (empty_) empty_->gameObject().SetActive(entries.empty());
    if (canvas_) canvas_->SetActive(true);
}

void LeaderboardPanel::ClickClose() {
    if (canvas_) canvas_->SetActive(false);
}

bool LeaderboardPanel::open() const {
    return canvas_ && canvas_->activeSelf();
}

std::string LeaderboardPanel::RowText(size_t row) const {
    if (row >= rows_.size()) return {};
    const Row& r = rows_[row];
    // The rank text doubles as the mark of a used row, because Show writes a rank only where there
    // is an entry.
    if (!r.rank || r.rank->text.empty()) return {};
    return r.rank->text + " " + r.score->text + " " + r.date->text;
}

std::string LeaderboardPanel::FormatDate(int64_t dateMicros) {
    // Whole division drops the part of a second: 1500000 microseconds become second 1.
    const auto seconds = static_cast<std::time_t>(dateMicros / 1000000);
    std::tm local{};
    // localtime_r gives null when the year does not fit its result; the date is then left empty.
    if (!localtime_r(&seconds, &local)) return {};
    // A date such as 2024-01-31 takes ten characters and a terminator. If a longer year does not
    // fit, strftime returns 0 and the result is an empty string, not a cut one.
    char text[16];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return std::string(text, n);
}

}  // namespace game
