// The desktop privacy consent dialog; see PrivacyDialog.h.
#include "game/platform/PrivacyDialog.h"

#include "engine/app/MessageDelivery.h"
#include "engine/scene/SceneObject.h"
#include "game/i18n/LanguageManager.h"
#include "game/platform/Dravo_SDK.h"
#include "game/platform/SandboxTemplates.h"

namespace {
// Shows the consent panel on the desktop and reports acceptance by message. Show creates the panel
// if this pointer is empty, fills it and brings it to the front; the constructor sets the pointer
// and the destructor clears it. The links passed to Fill are kept for the buttons to open later.
PrivacyDialog* s_Instance = nullptr;

// The game's own default texts (logged in Chinese) and the text IDs they show as.
std::string Localized(const std::string& text) {
    // The whole text has to match a key exactly. The keys are the default texts set in
    // Dravo_SDK::ShowPrivacy; a text without a match is returned unchanged.
    static const std::pair<const char*, const char*> kIds[] = {
        {"欢迎使用我们的游戏", "3267"},
        {"点击接受并继续,即表示您确认您已经查看并接受我们的", "3268"},
        {"《用户协议》", "3269"},
        {"《隐私政策》", "3270"},
        {"接受并继续", "3271"}};
    for (const auto& [chinese, id] : kIds) {
        if (text == chinese)
            return LanguageManager::Instance().GetText(id);
    }
    return text;
}

void Set(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get())
        t->SetText(value);
}
}  // namespace

PrivacyDialog::PrivacyDialog() {
    s_Instance = this;
}

PrivacyDialog::~PrivacyDialog() {
    // If a newer dialog has taken over the pointer, destroying the older one must not clear it.
    if (s_Instance == this)
        s_Instance = nullptr;
}

PrivacyDialog* PrivacyDialog::Instance() {
    return s_Instance;
}

void PrivacyDialog::Show(const PrivacyData& data) {
    if (!s_Instance) {
        SandboxTemplates::InstantiateOverUi(kTemplateName);
        // Creating the panel sets the pointer through the constructor; if it is still null, no
        // dialog was made and there is nothing to fill.
        if (!s_Instance)
            return;
    }
    s_Instance->Fill(data);
    s_Instance->Owner().SetAsLastSibling();
    s_Instance->Owner().SetActive(true);
}

void PrivacyDialog::Fill(const PrivacyData& data) {
    m_Protocols = data.Protocols;
    Set(m_Title, Localized(data.Title));
    Set(m_Content, Localized(data.Content));
    Set(m_Accept, Localized(data.BtnText));
    Set(m_Link1, !m_Protocols.empty() ? Localized(m_Protocols[0].first) : "");
    Set(m_Link2, m_Protocols.size() > 1 ? Localized(m_Protocols[1].first) : "");
    // The parent is switched, not just the text, so an unused link's whole button disappears. With
    // one link the second is hidden; links after the second are not shown.
    if (engine::Text* t = m_Link1.Get(); t && t->Owner().Parent())
        t->Owner().Parent()->SetActive(!m_Protocols.empty());
    if (engine::Text* t = m_Link2.Get(); t && t->Owner().Parent())
        t->Owner().Parent()->SetActive(m_Protocols.size() > 1);
}

void PrivacyDialog::Btn_Accept() {
    // Hidden before the message goes out, so a callback run during delivery can show the dialog
    // again without this line closing it.
    Owner().SetActive(false);
    // The same way the Android dialog answers: a message to the platform SDK's receiver.
    engine::MessageDelivery::Deliver(Dravo_SDK::kReceiverName, "PrivacyCall", "accept");
}

void PrivacyDialog::OpenLink(std::size_t index) {
    if (index < m_Protocols.size())
        Dravo_SDK::ShowPrivacyWeb(m_Protocols[index].second);
}

void PrivacyDialog::Btn_OpenLink1() {
    OpenLink(0);
}
void PrivacyDialog::Btn_OpenLink2() {
    OpenLink(1);
}

KEYHOLE_REGISTER(PrivacyDialog) {
    type.Field("m_Title", &PrivacyDialog::m_Title);
    type.Field("m_Content", &PrivacyDialog::m_Content);
    type.Field("m_Link1", &PrivacyDialog::m_Link1);
    type.Field("m_Link2", &PrivacyDialog::m_Link2);
    type.Field("m_Accept", &PrivacyDialog::m_Accept);
    type.Method("Btn_Accept", &PrivacyDialog::Btn_Accept);
    type.Method("Btn_OpenLink1", &PrivacyDialog::Btn_OpenLink1);
    type.Method("Btn_OpenLink2", &PrivacyDialog::Btn_OpenLink2);
}
