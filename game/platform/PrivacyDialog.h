// The desktop stand-in of the platform's privacy consent dialog: a modal panel with a title, a
// text, one button per link (opened through the URL opener) and the accept button, which sends
// "PrivacyCall" to the receiver "DravoSDK" as the Android side does. The game's own default
// texts show in the player's language; other texts show as given.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/platform/PrivacyData.h"

class PrivacyDialog : public engine::Component {
    KEYHOLE_COMPONENT(PrivacyDialog)

public:
    static constexpr const char* kTemplateName = "PrivacyDialog";

    static void Show(const PrivacyData& data);  // makes the dialog on first use
    static PrivacyDialog* Instance();

    PrivacyDialog();
    ~PrivacyDialog() override;

    // ---- buttons ----
    void Btn_Accept();
    void Btn_OpenLink1();
    void Btn_OpenLink2();

    engine::Ref<engine::Text> m_Title;
    engine::Ref<engine::Text> m_Content;
    engine::Ref<engine::Text> m_Link1;
    engine::Ref<engine::Text> m_Link2;
    engine::Ref<engine::Text> m_Accept;

private:
    void Fill(const PrivacyData& data);
    void OpenLink(std::size_t index);
    std::vector<std::pair<std::string, std::string>> m_Protocols;
};
