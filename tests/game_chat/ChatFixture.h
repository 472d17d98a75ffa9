// A chapter screen with the chat window built in code (the shipped template's layout is checked
// by the script test), three test paragraphs' worth of lines and the speakers' names in the
// text table. Portraits are stand-in sprites, so "has a portrait" is visible without the bundles.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "game/chat/Window_Chat.h"
#include "game/i18n/LanguageManager.h"
#include "tests/game_mission/ChapterFixture.h"

// Builds a working chat window out of bare scene objects and fills the static chat and text tables
// that it reads, so tests can start paragraphs and look at the result. SetUp loads the tables
// before it makes the window, and tests add paragraphs of line ids on top. The window is then
// driven by clicks and frames, and small readers return what each side shows. Much of this state
// is static and outlives a test, so SetUp and TearDown both reset it.
class ChatFixture : public ChapterFixture {
protected:
    void SetUp() override {
        m_Boy = std::make_shared<engine::Sprite>("Boy", nullptr, engine::Rect{0, 0, 280, 380});
        m_Girl = std::make_shared<engine::Sprite>("Girl", nullptr, engine::Rect{0, 0, 260, 370});
        // Any other name yields null, which is how a speaker without a portrait looks to the
        // window.
        GameDataManager::SpriteLoader = [this](const std::string& name) -> SpriteHandle {
            return name == "Boy" ? m_Boy : name == "Girl" ? m_Girl : nullptr;
        };
        ChapterFixture::SetUp();
        LanguageManager::Instance().Reset();
        auto& texts = LanguageManager::Instance().m_TextDic;
        texts["1083"] = "Leo";
        texts["1082"] = "Mia";
        texts["1084"] = "Voice";
        AddLine("L0", 0, "Where are we?");
        AddLine("G0", 1, "Stay calm.");
        AddLine("V0", 2, "Find the way out.");
        AddLine("N0", 3, "The lamp flickers.");
        // Typing takes 0.05 s a character, so this line lasts 2 s, long enough to be caught
        // halfway.
        AddLine("Forty", 0, std::string(40, 'x'));
        AddLine("Rich", 1, "<color=#C8553D>Key</color> here");  // 8 characters shown
        Window_Chat::m_FinishedCallBack = nullptr;
        m_Chat = MakeChat();
    }
    // The loader captures this fixture and finish callbacks often capture a test's locals by
    // reference, so neither may stay in its static once the test is over.
    void TearDown() override {
        Window_Chat::m_FinishedCallBack = nullptr;
        LanguageManager::Instance().Reset();
        GameDataManager::SpriteLoader = nullptr;
        ChapterFixture::TearDown();
    }

    // Speaker and text share one id but sit in two tables. A test can fill just one of them to get
    // a line without a speaker.
    static void AddLine(const std::string& id, int speaker, const std::string& text) {
        GameDataManager::m_ChatManDic[id] = speaker;
        LanguageManager::Instance().m_TextDic[id] = text;
    }
    static void AddParagraph(const std::string& id, std::vector<std::string> lines) {
        GameDataManager::m_ChatParagraphDic[id] = std::move(lines);
    }

    // The parts are wired before Init, and the window ends up inactive, as a closed chat would be.
    Window_Chat* MakeChat() {
        engine::SceneObject* object = m_Root->WindowPanel(Depth::Top)->CreateChild("Window_Chat");
        auto* mask = object->CreateChild("Mask")->AddComponent<engine::Image>();
        auto* chat = object->AddComponent<Window_Chat>();
        chat->m_Depth = Depth::Top;
        chat->m_MaskImage = mask;
        // The index in each of the three lists is the side, so portrait, plate and label have to
        // be added in step.
        for (int side = 0; side < 2; ++side) {
            chat->m_ChImages.emplace_back(
                object->CreateChild("Portrait" + std::to_string(side))->AddComponent<engine::Image>());
            engine::SceneObject* plate = object->CreateChild("NamePlate" + std::to_string(side));
            plate->Rect().SetSizeDelta({0.f, 48.f});
            chat->m_ChNameBgTrans.emplace_back(plate);
            auto* label = plate->CreateChild("Name")->AddComponent<engine::Text>();
            // Without wrapping, the preferred width is that of the name on one line, and the
            // plate's width is measured from it.
            label->SetWrap(false);
            chat->m_ChNameTexts.emplace_back(label);
        }
        chat->m_ContentText = object->CreateChild("Content")->AddComponent<engine::Text>();
        engine::SceneObject* cursor = object->CreateChild("Cursor");
        cursor->Rect().SetAnchoredPosition({0.f, -30.f});
        chat->m_CursorTrans = cursor;
        // Chats are started through static functions that find the window by this entry; with it
        // erased, nothing starts.
        WindowManager::Instance()->m_WindowDic[WindowName::Window_Chat] = chat;
        chat->Init(WindowName::Window_Chat);
        object->SetActive(false);
        return chat;
    }

    // ---- reading the window ----
    bool Shown() const { return m_Chat->Owner().ActiveSelf(); }
    std::string Content() const { return m_Chat->m_ContentText->GetText(); }
    std::string Label(int side) const {
        return m_Chat->m_ChNameTexts[static_cast<std::size_t>(side)]->GetText();
    }
    engine::Image& Portrait(int side) const { return *m_Chat->m_ChImages[static_cast<std::size_t>(side)]; }
    float PlateWidth(int side) const {
        return m_Chat->m_ChNameBgTrans[static_cast<std::size_t>(side)]->Rect().SizeDelta().x;
    }
    // Clicks until the current line is complete and the next one (or the end) is reached.
    void Next() {
        // While a line is typing, the first click only completes it, so a second one is needed to
        // advance. Clicks in the opening frame are ignored, so run a frame after starting a chat
        // before calling this.
        if (m_Chat->m_IsTypeWord)
            m_Chat->Btn_ContentClick();
        m_Chat->Btn_ContentClick();
        Frames(1);
    }

    // Not owned here: the scene object holds the component, and the readers above need it alive.
    Window_Chat* m_Chat = nullptr;
    // Kept so that tests can compare a portrait with the very sprite the loader handed out.
    std::shared_ptr<engine::Sprite> m_Boy, m_Girl;
};
