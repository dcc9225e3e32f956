/*
 * Runs the offer to go on after a death, from the moment its panel is enabled until the player
 * continues, restarts or gives up. OnEnable stops time and picks one of two modes from the saved
 * lives: a plain life offer, or a countdown that Update drives down frame by frame. The ways to
 * continue each pay in their own currency, set the time scale back to 1 and then call
 * GameManager's Continue. Timeout and refusal share EndInGameOver instead, which hands the rest to
 * GameManager and removes this component.
 */
#include "ui/Menu_AskSaveMe.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IRewardAdService.h"
#include "core/LevelMapType.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/text/TextTable.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/MenuManager.h"

namespace ms {

MS_REGISTER_COMPONENT(Menu_AskSaveMe)

namespace {

void PlayClick() {
    if (SoundManager::Instance) SoundManager::Click();
}

void Show(const Handle<GameObject>& o, bool show) {
    if (GameObject* g = o.Get()) g->SetActive(show);
}

}  // namespace

void Menu_AskSaveMe::Reflect(TypeBuilder<Menu_AskSaveMe>& t) {
    t.Field("timerTxt", &Menu_AskSaveMe::timerTxt)
        .Field("rewardedLiveTxt", &Menu_AskSaveMe::rewardedLiveTxt)
        .Field("timerImage", &Menu_AskSaveMe::timerImage)
        .Field("rewardedLive", &Menu_AskSaveMe::rewardedLive)
        .Field("timer", &Menu_AskSaveMe::timer)
        .Field("btnSaveByCoin", &Menu_AskSaveMe::btnSaveByCoin)
        .Field("btnWatchVideoAd", &Menu_AskSaveMe::btnWatchVideoAd)
        .Field("fuhuo", &Menu_AskSaveMe::fuhuo)
        .Field("dengdai", &Menu_AskSaveMe::dengdai)
        .Field("livesTxt", &Menu_AskSaveMe::livesTxt);
    t.Method("ContinueLive", &Menu_AskSaveMe::ContinueLive)
        .Method("resst", &Menu_AskSaveMe::resst)
        .Method("Over", &Menu_AskSaveMe::Over)
        .Method("SaveByCoin", &Menu_AskSaveMe::SaveByCoin)
        .Method("WatchVideoAd", &Menu_AskSaveMe::WatchVideoAd)
        .Method("AdsManager_AdResult", &Menu_AskSaveMe::AdsManager_AdResult);
}

// Runs anew each time the panel is enabled, so the mode, button states and countdown follow the
// lives and coins held at that moment.
void Menu_AskSaveMe::OnEnable() {
    isLives_ = true;
    const int lives = GlobalValue::SaveLives();
    if (lives > 0) {
        Time::SetTimeScale(0);
        Show(dengdai, false);
        // Turns Update into a no-op, so a player who still has lives can take any time to decide.
        isLives_ = false;
        Show(fuhuo, true);
        if (Text* t = livesTxt.Get()) t->text = TrFormat("复活：{0}", {std::to_string(lives)});
        return;
    }
    Show(dengdai, true);
    Show(fuhuo, false);
    Time::SetTimeScale(0);
    const GameManager* game = GameManager::Instance.Get();
    // The price falls back to 100 without a GameManager; this only decides whether the button is
    // enabled, as SaveByCoin does nothing without one.
    const int cost = game ? game->continueCoinCost : 100;
    // Having exactly the price is enough: a cost of 100 with 100 coins enables the button, 99 does
    // not.
    const bool byCoin = cost <= GlobalValue::SavedCoins();
    const bool byVideo = FindRewardAdService(scene()) != nullptr;
    if (Button* b = btnSaveByCoin.Get()) b->interactable = byCoin;
    if (Button* b = btnWatchVideoAd.Get()) b->interactable = byVideo;
    timerCountDown_ = byCoin || byVideo ? timer : 0;
    if (Text* t = rewardedLiveTxt.Get()) t->text = "+" + std::to_string(rewardedLive);
    // No countdown value set above truncates to -1, so the label is rewritten even if it shows the
    // same number as at the last opening.
    shownSeconds_ = -1;
    ShowCountdown();
}

void Menu_AskSaveMe::Update() {
    const GameManager* game = GameManager::Instance.Get();
    if ((game && game->isWatchingAd) || !isLives_) return;
    // Subtracts a fixed step, since a step scaled by game time would be zero while the time scale
    // is 0.
    timerCountDown_ -= timeStep_;
    ShowCountdown();
    if (timerCountDown_ <= 0) EndInGameOver();
}

// The cast drops the fraction, so 2.98 reads "2" and the label shows "0" during the last unit. The
// image still moves each frame: 1.5 left of a timer of 3 fills half. The last step can take the
// countdown below zero, hence the clamp, and a timer of 0 or less gives an empty image instead of
// a division by zero.
void Menu_AskSaveMe::ShowCountdown() {
    const int seconds = static_cast<int>(timerCountDown_);
    if (Text* t = timerTxt.Get(); t && seconds != shownSeconds_) {
        t->text = std::to_string(seconds);
        shownSeconds_ = seconds;
    }
    if (Image* i = timerImage.Get())
        i->fillAmount = timer > 0 ? std::clamp(timerCountDown_ / timer, 0.f, 1.f) : 0.f;
}

// The game-over routine is started on GameManager, not on this component, because the component is
// destroyed at the end. Keep the Destroy last, after the time scale is restored and the panel
// closed.
void Menu_AskSaveMe::EndInGameOver() {
    if (GameManager* game = GameManager::Instance.Get())
        game->StartRoutine(game->GameOverCo(true));
    else
        Log::Warning(LogPrefix() + ": no GameManager in the scene; the game over is skipped");
    Time::SetTimeScale(1);
    if (MenuManager* menu = MenuManager::Instance.Get()) menu->OpenSaveMe(false);
    scene().Destroy(this);
}

// On levels without a life limit no life is spent and a count of 0 is accepted. Elsewhere 3 saved
// lives become 2, and with none the call returns before touching the time scale, so the offer
// stays open.
void Menu_AskSaveMe::ContinueLive() {
    const bool unlimited = LevelMapType::NoLimitLife(scene());
    if (GlobalValue::SaveLives() < 1 && !unlimited) return;
    if (!unlimited) GlobalValue::SetSaveLives(GlobalValue::SaveLives() - 1);
    Time::SetTimeScale(1);
    if (GameManager* game = GameManager::Instance.Get()) game->Continue();
}

void Menu_AskSaveMe::resst() {
    // Set before the MenuManager check, so the world does not stay stopped when there is no
    // manager to restart the level.
    Time::SetTimeScale(1);
    PlayClick();
    if (MenuManager* menu = MenuManager::Instance.Get())
        menu->RestartGame();
    else
        Log::Warning(LogPrefix() + ": no MenuManager in the scene; the restart is skipped");
}

void Menu_AskSaveMe::Over() {
    EndInGameOver();
}

// The balance is not checked here: the method relies on OnEnable having enabled the button only
// when the coins cover the cost. With 250 coins and a cost of 100, 150 are saved before the level
// continues.
void Menu_AskSaveMe::SaveByCoin() {
    PlayClick();
    GameManager* game = GameManager::Instance.Get();
    if (!game) {
        Log::Warning(LogPrefix() + ": no GameManager in the scene; the continue is skipped");
        return;
    }
    GlobalValue::SetSavedCoins(GlobalValue::SavedCoins() - game->continueCoinCost);
    Time::SetTimeScale(1);
    game->Continue();
}

void Menu_AskSaveMe::WatchVideoAd() {
    IRewardAdService* service = FindRewardAdService(scene());
    GameManager* game = GameManager::Instance.Get();
    if (!service || !game) {
        Log::Info(LogPrefix() + ": no rewarded-video service; the video offer is skipped");
        return;
    }
    // Raised before Play, so an answer that arrives during that call still finds the flag set and
    // can clear it.
    game->isWatchingAd = true;
    PlayClick();
    // The callback holds a handle rather than a raw pointer because this component can be gone by
    // the time the video ends; the answer is then dropped.
    Handle<Menu_AskSaveMe> self = this;
    service->Play([self](bool rewarded) {
        if (Menu_AskSaveMe* panel = self.Get()) panel->AdsManager_AdResult(rewarded);
    });
}

void Menu_AskSaveMe::AdsManager_AdResult(bool rewarded) {
    // No reward keeps the countdown frozen: the player picks another way out.
    if (!rewarded) return;
    GameManager* game = GameManager::Instance.Get();
    if (!game) return;
    game->isWatchingAd = false;
    // The granted lives stay: this continue is paid by the video.
    GlobalValue::SetSaveLives(GlobalValue::SaveLives() + rewardedLive);
    Time::SetTimeScale(1);
    game->Continue();
}

}  // namespace ms
