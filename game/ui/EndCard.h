// The card after the finale: "The End" and the credits (text rows 4511-4519, in order, as many
// as the table has) over black, above every window. A press, or a few seconds, moves on; then
// the card destroys itself and its callback runs once. Made from the "EndCard" template.
#pragma once

#include <functional>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class EndCard : public engine::Component {
    KEYHOLE_COMPONENT(EndCard)

public:
    static constexpr float kShowSeconds = 8.f;   // then it moves on by itself
    static constexpr float kGuardSeconds = 1.f;  // a press this early is the chat's last tap, not a skip

    // Shows the card over the top window layer; none (logged) without the template, and then
    // `then` runs at once so the ending still reaches the title.
    static EndCard* Show(std::function<void()> then);
    static EndCard* Current();  // the card showing, if any

    EndCard();
    void Btn_Continue();

    // ---- set in the template ----
    engine::Ref<engine::Text> m_TitleText;
    engine::Ref<engine::Text> m_CreditsText;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Finish();

    std::function<void()> m_Then;
    float m_Shown = 0.f;
    bool m_Done = false;
};
