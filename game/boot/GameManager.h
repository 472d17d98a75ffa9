// The application object: the first game code that runs. It opens the five bundles, waits for
// them frame by frame, brings the game up once (`Init`), runs the first-install grant and the
// daily reset, switches chapters, handles the application's pause and credits purchases that
// arrive outside the store. Stands on the start scene's persistent object; main thread only.
// Steps whose layers are not built yet are marked "Wired by ..." at their place in the order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/ChapterNavigation.h"
#include "game/core/IAPResult.h"

class GameManager : public engine::Component, public ChapterNavigation {
public:
    static GameManager* Instance() { return s_Instance; }

    GameManager();
    ~GameManager() override;
    std::string_view TypeName() const override { return "GameManager"; }

    // ---- start-up ----
    engine::Routine WaitForLoadAllAssetBundles();  // started when created; calls Init once
    void Init();                                   // the start-up sequence; later calls do nothing
    void ServerBackInfo();                         // first-install grant and daily reset
    bool IsInitDone() const override { return m_InitDone; }
    const std::vector<std::string>& LaunchProblems() const {
        return m_LaunchProblems;
    }  // bundles that failed

    // ---- chapters (the navigation service the windows and chapters call) ----
    void StartMission(int MissionIndex) override;       // from the title window
    void GoTo(int MissionIndex, bool IsSave) override;  // from one chapter straight into another
    void BackToStart() override;                        // from a chapter to the title window

    // ---- time and purchases ----
    void GameTimeScale(float Scale);  // game time and the pitch of music and effects
    // Credits a purchase that completed outside the store; storeItem (the product button) may be none.
    void BuyPuoductCall(bool isSuss, const IAPResult& iAPResult, engine::Component* storeItem);

    // ---- the pause rule's questions and offer, replaceable by tests (unset: the real ones) ----
    static inline std::function<bool()> IsPurchasing;         // unset: PurchaseUnderWay()
    static inline std::function<bool()> IsTitleWindowActive;  // unset: TitleWindowActive()
    static inline std::function<void()> OpenFirstBuyWindow;   // unset: Window_FirstBuy.OpenWindow

protected:
    void OnCreate() override;
    void OnApplicationPause(bool paused) override;

private:
    static bool PurchaseUnderWay();   // the store or the gift window waits for a payment
    static bool TitleWindowActive();  // the title window exists and is active
    void UseShippedFonts();
    void ShowLaunchError();

    bool m_InitStarted = false;
    bool m_InitDone = false;
    std::vector<std::string> m_LaunchProblems;
    static inline GameManager* s_Instance = nullptr;
};
