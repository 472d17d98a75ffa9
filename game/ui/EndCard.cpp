// See EndCard.h.
#include "game/ui/EndCard.h"

#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/AssetBundleManager.h"
#include "game/i18n/LanguageManager.h"
#include "game/i18n/TextID.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIRootTemplates.h"

// Shows the closing card and then hands control on through a callback. Show makes the card from
// its template in the top window panel and stores the callback; OnStart fills in the texts. The
// timer in OnUpdate and the Continue press both end in Finish, which destroys the card and runs
// the callback. If no card can be made, Show runs the callback itself.
KEYHOLE_REGISTER(EndCard) {
    type.Field("m_TitleText", &EndCard::m_TitleText);
    type.Field("m_CreditsText", &EndCard::m_CreditsText);
    type.Method("Btn_Continue", &EndCard::Btn_Continue);
}

namespace {
engine::Ref<EndCard> s_Current;
}

EndCard::EndCard() {
    SetWantsUpdate(true);
}

EndCard* EndCard::Current() {
    return s_Current.Get();
}

EndCard* EndCard::Show(std::function<void()> then) {
    AssetBundleManager* bundles = AssetBundleManager::Existing();
    std::shared_ptr<engine::Asset> templ =
        bundles ? bundles->LoadAsset(AssetBundleNames::prefabs, "EndCard", engine::AssetKind::Template)
                : nullptr;
    engine::SceneObject* parent = UIRoot::Instance ? UIRoot::Instance->WindowPanel(Depth::Top) : nullptr;
    engine::SceneObject* made = templ && parent ? UIRootTemplates::Instantiate(*templ, parent) : nullptr;
    EndCard* card = made ? made->GetComponent<EndCard>() : nullptr;
    if (!card) {
        engine::Log::Error(
            "the prefabs bundle has no usable template \"EndCard\"; the ending goes on without it");
        // A template without the EndCard component still made an object, which would stay over the
        // windows with no card to close it.
        if (made)
            engine::SceneObject::Destroy(made);
        if (then)
            then();
        return nullptr;
    }
    made->Rect().SetLocalScale({1.f, 1.f});
    made->SetAsLastSibling();
    card->m_Then = std::move(then);
    s_Current = card;
    return card;
}

void EndCard::OnStart() {
    const LanguageManager& texts = LanguageManager::Instance();
    if (m_TitleText)
        m_TitleText->SetText(texts.GetText(TextIds::TheEnd));
    std::string credits;
    int lines = 0;
    // Stops at the first missing row, so rows 4511 and 4512 without 4513 give two lines even if
    // 4514 exists.
    for (int id = TextIds::CreditsFirst; id <= TextIds::CreditsLast; ++id, ++lines) {
        if (!texts.HasText(std::to_string(id)))
            break;
        credits += (credits.empty() ? "" : "\n") + texts.GetText(std::to_string(id));
    }
    if (m_CreditsText)
        m_CreditsText->SetText(credits);
    engine::Log::Info("end card shown with " + std::to_string(lines) + " credit lines");
}

void EndCard::OnUpdate() {
    m_Shown += engine::Time::DeltaTime();
    if (m_Shown >= kShowSeconds)
        Finish();
}

void EndCard::Btn_Continue() {
    if (m_Shown >= kGuardSeconds)
        Finish();
}

void EndCard::Finish() {
    // Destruction waits for the end of the frame, so the timer and a press can both arrive in one
    // frame; the second must not destroy the card again.
    if (m_Done)
        return;
    m_Done = true;
    engine::Log::Info("end card closed");
    std::function<void()> then = std::move(m_Then);  // moved out: it may show the next screen
    m_Then = nullptr;
    engine::SceneObject::Destroy(&Owner());
    if (then)
        then();
}

void EndCard::OnDestroy() {
    // A newer card may have taken over s_Current; only the card still held there clears it.
    if (s_Current.Get() == this)
        s_Current.Reset();
}
