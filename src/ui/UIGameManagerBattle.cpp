// The HUD's battle elements: the boss bar, the level banner and the reward-video request.
#include <string>

#include "core/PlayerData.h"
#include "core/TextBuilder.h"
#include "core/TextFormat.h"
#include "platform/camera.h"
#include "platform/json.h"
#include "platform/tween.h"
#include "ui/UIGameManager.h"

namespace {

constexpr float kBarSeconds = 0.5f;
constexpr const char* kBannerText = "关卡 {0}-{1}";

// Turns a fill fraction into the label's percentage: 0.18 becomes 18.0 and reads "剩余:18%". A
// missing label is skipped, so callers pass theirs unchecked.
void SetRemainingText(platform::Text* label, float fill) {
  if (!label) return;
  // The label keeps its string's storage between hits.
  static TextBuilder builder(16);
  // The builder is shared by every call, so the previous text has to go before the new one is
  // built.
  builder.Clear();
  builder.Append("剩余:");
  builder.AppendRounded(static_cast<double>(fill) * 100.0);
  builder.Append("%");
  if (label->text != builder.View()) label->text.assign(builder.View());
}

}  // namespace

// Showing replays the filling of the bar from empty to full in half a second. The old tween is
// killed first so that it cannot go on moving the bar after the reset to 0.
void UIGameManager::SetLevelProgressVisible(bool visible) {
  if (!LevelProgress) return;
  platform::Tweens::Kill(LevelProgress);
  LevelProgress->node().SetActive(visible);
  if (LevelProgressTrack) LevelProgressTrack->SetActive(visible);
  if (LevelProgressText) LevelProgressText->node().SetActive(visible);
  if (!visible) return;
  LevelProgress->fillAmount = 0.0f;
  platform::Text* label = LevelProgressText;
  platform::Tweens::Fill(*LevelProgress, 1.0f, kBarSeconds)
      .SetEase(platform::Ease::Linear)
      .OnComplete([label] { SetRemainingText(label, 1.0f); });
}

// Takes the remaining share as a fraction, not as points of health: 0.25 moves the bar to a
// quarter and the label to 25%. Each call replaces the tween of the call before it.
void UIGameManager::SetLevelProgress(float value) {
  if (!LevelProgress) return;
  platform::Tweens::Kill(LevelProgress);
  platform::Tweens::Fill(*LevelProgress, value, kBarSeconds).SetEase(platform::Ease::Linear);
  // The label says what is left now; the bar catches up. (Read from the bar, it lagged one
  // hit behind and still said "剩余:18%" over a dead boss.)
  SetRemainingText(LevelProgressText, value);
}

void UIGameManager::SetGamelLevelSideBanner(bool show, const std::string& level) {
  if (!GamelLevelSideBanner) return;
  // The text changes only on showing, so a banner on its way out keeps its old words. Round 3 with
  // level "2" reads "关卡 3-2".
  if (show && GamelLevelSideBannerText) {
    GamelLevelSideBannerText->text =
        TextFormat::Format(kBannerText, {std::to_string(PlayerData::LevelRound), level});
  }
  levelBanner_.Request(show);
  // Read back from the element rather than copied from the argument, so the flag follows what the
  // banner really does.
  _isShowGamelLevelSideBanner = levelBanner_.isShown();
}

platform::Vec3 UIGameManager::GetPositionLevelProgress() const {
  const platform::Node* bar = LevelProgress ? &LevelProgress->node() : nullptr;
  if (!bar) return {};
  const platform::Camera* camera = platform::Camera::main();
  const platform::Vec2 screen = bar->position().XY();
  // Without a camera the bar's own x and y are returned with a z of 0; without a bar the result is
  // the zero vector.
  return camera ? camera->ScreenToWorldPoint(screen) : platform::Vec3{screen.x, screen.y, 0.0f};
}

platform::Json UIGameManager::BattleHudToJson() const {
  const bool barShown = LevelProgress && LevelProgress->node().activeSelf();
  // The fill is the animated value, so during a tween it can differ from the label, which already
  // names the target.
  return {{"boss_bar", barShown ? platform::Json(LevelProgress->fillAmount) : nullptr},
          {"boss_bar_text",
           barShown && LevelProgressText ? platform::Json(LevelProgressText->text) : nullptr},
          {"level_banner", _isShowGamelLevelSideBanner && GamelLevelSideBannerText
                               ? platform::Json(GamelLevelSideBannerText->text)
                               : nullptr},
          {"reward_video_button", RewardADBtnStatus}};
}
