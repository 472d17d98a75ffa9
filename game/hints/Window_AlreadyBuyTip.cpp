// See Window_AlreadyBuyTip.h.
#include "game/hints/Window_AlreadyBuyTip.h"

#include "engine/platform/Log.h"
#include "engine/reflect/AssetRef.h"
#include "engine/render/Sprite.h"
#include "game/audio/SoundManager.h"
#include "game/data/ChapterTable.h"
#include "game/data/GameDataManager.h"
#include "game/data/SaveText.h"
#include "game/hints/HintDialogs.h"
#include "game/hints/HintGold.h"
#include "game/hints/TipManager.h"
#include "game/hints/Window_Common.h"
#include "game/i18n/LanguageManager.h"
#include "game/mission/MissionBase.h"
#include "game/mission/MissionManager.h"
#include "game/shop/Window_Store.h"
#include "game/ui/WindowManager.h"

// Shows the bought hints of the chapter on screen one picture at a time and sells the next one.
// Open works out the chapter's hint number and hands over to ShowTyep, which picks either the
// first-purchase offer or the viewer; EnterTip then copies the bought IDs and chooses where to
// start. nowIndex and nowMisAreadyBuyTipIDs are shared by the drawing and button code, and Close
// resets both. Stepping past the last picture is how a further hint is bought. Both ways of buying
// go through BuyAndRecord, and Init must run before Open because it finds the two panels.
KEYHOLE_REGISTER(Window_AlreadyBuyTip) {
    type.Base<WindowBase>();
    type.Field("m_TipImage", &Window_AlreadyBuyTip::m_TipImage);
    type.Field("m_TipImageConent", &Window_AlreadyBuyTip::m_TipImageConent);
    type.Field("m_PicName", &Window_AlreadyBuyTip::m_PicName);
    type.Field("m_TipText", &Window_AlreadyBuyTip::m_TipText);
    type.Field("m_BtnPreImage", &Window_AlreadyBuyTip::m_BtnPreImage);
    type.Field("m_BtnNextImage", &Window_AlreadyBuyTip::m_BtnNextImage);
    type.Field("m_NextBuyImage", &Window_AlreadyBuyTip::m_NextBuyImage);
    type.Field("m_NextTipGold", &Window_AlreadyBuyTip::m_NextTipGold);
    type.Field("m_MaskImage", &Window_AlreadyBuyTip::m_MaskImage);
    type.Field("firstCcontentText", &Window_AlreadyBuyTip::firstCcontentText);
    type.Field("m_firstBuyBtnText", &Window_AlreadyBuyTip::m_firstBuyBtnText);
    type.Field("m_TitleText", &Window_AlreadyBuyTip::m_TitleText);
    type.Field("m_TotalGoldText", &Window_AlreadyBuyTip::m_TotalGoldText);
    type.Field("m_PictureBox", &Window_AlreadyBuyTip::m_PictureBox);
    type.ReadOnly("m_MissionId", [](const Window_AlreadyBuyTip& w) { return w.m_MissionId; });
    type.ReadOnly("nowIndex", [](const Window_AlreadyBuyTip& w) { return w.nowIndex; });
    type.ReadOnly("nowMisAreadyBuyTipIDs",
                  [](const Window_AlreadyBuyTip& w) { return w.nowMisAreadyBuyTipIDs; });
    type.Method("OnBtnPreTouch", &Window_AlreadyBuyTip::OnBtnPreTouch);
    type.Method("OnBtnNextTouch", &Window_AlreadyBuyTip::OnBtnNextTouch);
    type.Method("Btn_FirstPanelBuyTip", &Window_AlreadyBuyTip::Btn_FirstPanelBuyTip);
    type.Method("Btn_FirstPanelClose", &Window_AlreadyBuyTip::Btn_FirstPanelClose);
    type.Method("Btn_GoStore", &Window_AlreadyBuyTip::Btn_GoStore);
}

namespace {
using engine::Log;

// Parts the template leaves unassigned are skipped, so callers need no null checks of their own.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text)
        text->SetText(value);
}

// Keeps empty pieces and always returns at least one: "a,b" gives "a" and "b", "a," gives "a" and
// "", and "" gives a single "". IsCheckOk depends on this.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = text.find(at, start);
        pieces.push_back(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
        if (cut == std::string::npos)
            return pieces;
        // After a trailing separator, start equals the text's length; find then fails and substr
        // still validly returns "", which ends the loop.
        start = cut + 1;
    }
}

std::string Replace(std::string text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever. The searched text itself must not be empty.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}
}  // namespace

// ---------------------------------------------------------------- the window

Window_AlreadyBuyTip* Window_AlreadyBuyTip::OpenWindow() {
    WindowManager* windows = WindowManager::Instance();
    return windows ? windows->OpenWindow<Window_AlreadyBuyTip>(WindowName::Window_AlreadyBuyTip) : nullptr;
}

// Only looks: it creates neither the manager nor the window, and gives null if the window found is
// of another type.
Window_AlreadyBuyTip* Window_AlreadyBuyTip::GetWindow() {
    WindowManager* windows = WindowManager::Existing();
    return windows
               ? dynamic_cast<Window_AlreadyBuyTip*>(windows->FindWindow(WindowName::Window_AlreadyBuyTip))
               : nullptr;
}

void Window_AlreadyBuyTip::Init(WindowName Name) {
    WindowBase::Init(Name);
    tipPanel = Owner().Find("TipsPanel");
    firstBuyPanel = Owner().Find("FirstBuyPanel");
    if (!tipPanel || !firstBuyPanel)
        Log::Error("hint viewer: the template lacks \"TipsPanel\" or \"FirstBuyPanel\"");
    // Both panels start hidden; ShowTyep later turns on the one that applies.
    SetActive(tipPanel, false);
    SetActive(firstBuyPanel, false);
}

void Window_AlreadyBuyTip::Open() {
    WindowBase::Open();
    MissionManager* missions = MissionManager::Existing();
    MissionBase* mission = missions ? missions->m_MissionNow.Get() : nullptr;
    // The hints shown depend on the chapter, so without an active one the window closes before
    // m_MissionId or any panel is touched.
    if (!mission || !mission->Owner().ActiveInHierarchy()) {
        Log::Warning("hint viewer: no chapter on screen; closed");
        Close();
        return;
    }
    const ChapterRow* chapter = ChapterTable::Find(static_cast<int>(mission->GetMissionName()));
    m_MissionId = chapter ? chapter->HintNumber() : 0;  // a chapter outside the table has no hints
    // Must come before ShowTyep, which copies the list's order. Hints bought during the last visit
    // were appended at the end and move to their sorted place here.
    if (TipManager* tips = TipManager::Existing())
        tips->ShortGameTips();
    ShowTyep();
    SetText(m_TitleText, LanguageManager::Instance().GetText(TextIds::HintViewerTitle));
    RefreshToalGold();
}

void Window_AlreadyBuyTip::Close() {
    WindowBase::Close();
    // Cleared so that no index or ID from one chapter carries over to the next opening.
    nowIndex = 0;
    nowMisAreadyBuyTipIDs.clear();
}

void Window_AlreadyBuyTip::RefreshToalGold() {
    SetText(m_TotalGoldText, SaveText::FromInt(GameDataManager::Gold()));
}

// ---------------------------------------------------------------- tests and searches

bool Window_AlreadyBuyTip::IsCheckOk(const TipsInfo& row) {
    for (const std::string& piece : Split(row.Condition, ',')) {
        if (piece.empty() || !GameDataManager::GetOpreationData(piece))
            return false;
    }
    return true;
}

// Means only that the hint is unsolved; whether it is already bought or affordable is checked
// elsewhere.
bool Window_AlreadyBuyTip::IsCanBuy(const TipsInfo& row) {
    return !IsCheckOk(row);
}

const TipsInfo* Window_AlreadyBuyTip::EnterFisrtTip() const {
    TipManager* tips = TipManager::Existing();
    if (!tips)
        return nullptr;
    // Table order decides which unsolved hint comes first. Bought hints are not skipped, because
    // this search serves the first-purchase panel, shown when the chapter has no bought hint to
    // display.
    for (const TipsInfo* row : tips->GetNowMissionAllTipsInfo(m_MissionId)) {
        if (IsCanBuy(*row))
            return row;
    }
    return nullptr;
}

const TipsInfo* Window_AlreadyBuyTip::CheckBuy() const {
    TipManager* tips = TipManager::Existing();
    if (!tips)
        return nullptr;
    // Reads the live bought list, so it moves on after each purchase: with row 1 solved, row 2
    // bought and row 3 neither, it returns row 3. Null means there is nothing left to sell.
    for (const TipsInfo* row : tips->GetNowMissionAllTipsInfo(m_MissionId)) {
        if (IsCanBuy(*row) && !tips->IsUnLock(row->ID))
            return row;
    }
    return nullptr;
}

std::vector<std::string> Window_AlreadyBuyTip::ShownBoughtIds() const {
    std::vector<std::string> ids;
    TipManager* tips = TipManager::Existing();
    if (!tips)
        return ids;
    // The manager returns a copy, so moving IDs out of it leaves its own list intact.
    for (std::string& id : tips->GetMissionAreadyBuyTips(m_MissionId)) {
        // A bought hint the table no longer has cannot be shown; it stays in the file.
        if (tips->GetTipInfoByID(id))
            ids.push_back(std::move(id));
    }
    return ids;
}

// ---------------------------------------------------------------- panels

void Window_AlreadyBuyTip::ShowTyep() {
    // One displayable bought hint is enough to go to the viewer; later hints are then sold through
    // its Next button instead of the first-purchase panel.
    if (!ShownBoughtIds().empty()) {
        SetActive(tipPanel, true);
        SetActive(firstBuyPanel, false);
        EnterTip();
        return;
    }
    const TipsInfo* offer = EnterFisrtTip();
    SetActive(tipPanel, false);
    // Nothing bought and nothing unsolved: both panels stay hidden, though the title and gold
    // total are still filled in by Open.
    if (!offer) {
        SetActive(firstBuyPanel, false);
        return;
    }
    SetActive(firstBuyPanel, true);
    const std::string price = SaveText::FromInt(offer->Gold());
    SetText(firstCcontentText,
            Replace(LanguageManager::Instance().GetText(TextID::UseGoldContent), "[consume]", price));
    SetText(m_firstBuyBtnText, price);
}

// The badge marks that the next press of Next will buy, and shows that hint's price.
void Window_AlreadyBuyTip::ShowBadge(const TipsInfo& row) {
    SetActive(m_NextBuyImage, true);
    SetText(m_NextTipGold, SaveText::FromInt(row.Gold()));
}

void Window_AlreadyBuyTip::HideBadge() {
    SetActive(m_NextBuyImage, false);
}

void Window_AlreadyBuyTip::ShowImage(int index) {
    // An index outside the list leaves the current picture in place, so callers must keep nowIndex
    // in step themselves.
    if (index < 0 || index >= static_cast<int>(nowMisAreadyBuyTipIDs.size()))
        return;
    TipManager* tips = TipManager::Existing();
    const std::string& id = nowMisAreadyBuyTipIDs[static_cast<std::size_t>(index)];
    const TipsInfo* row = tips ? tips->GetTipInfoByID(id) : nullptr;
    if (!row)
        return;
    // An unset loader counts as a missing picture. The error is logged, but the rest goes on, so
    // the ID and caption still match the selected hint.
    SpriteHandle sprite =
        GameDataManager::SpriteLoader ? GameDataManager::SpriteLoader(row->PicName) : nullptr;
    if (!sprite)
        Log::Error("hint \"" + id + "\": picture \"" + row->PicName +
                   "\" is missing from the textures bundle");
    if (m_TipImage) {
        m_TipImage->SetSpriteRef(engine::AssetRef<engine::Sprite>("textures", row->PicName, sprite));
        const engine::Vec2 size = sprite ? sprite->Size() : engine::Vec2{0.f, 0.f};
        // A missing sprite or zero height gives ratio 0, which avoids a division by zero and makes
        // the image take the whole box.
        m_AspectRatio = size.y > 0.f ? size.x / size.y : 0.f;
        // The picture fills the box along the side its shape allows, as an aspect fitter would.
        engine::Vec2 shown = m_PictureBox;
        if (m_AspectRatio > 0.f) {
            // Fits to the box's height first and falls back to its width. In a box of 800 by 600,
            // a 1000 by 500 picture has ratio 2, so 1200 by 600 is too wide and it becomes 800 by
            // 400; a square one stays 600 by 600.
            shown = {m_PictureBox.y * m_AspectRatio, m_PictureBox.y};
            if (shown.x > m_PictureBox.x)
                shown = {m_PictureBox.x, m_PictureBox.x / m_AspectRatio};
        }
        m_TipImage->Owner().Rect().SetSizeDelta(shown);
    }
    // Puts the content back at its origin, so an offset left from the previous picture does not
    // carry over.
    if (m_TipImageConent)
        m_TipImageConent->Rect().SetAnchoredPosition({0.f, 0.f});
    SetText(m_PicName, id);
    SetText(m_TipText, tips->GetTipWord(id));
}

void Window_AlreadyBuyTip::ShowLastImage() {
    // Needs a non-empty list, otherwise nowIndex would become -1; EnterTip closes the window
    // before it could get here with none.
    nowIndex = static_cast<int>(nowMisAreadyBuyTipIDs.size()) - 1;
    ShowImage(nowIndex);
    if (m_MaskImage) {
        engine::Color color = m_MaskImage->GetColor();
        color.a = kLastMaskAlpha;
        m_MaskImage->SetColor(color);
    }
}

void Window_AlreadyBuyTip::EnterTip() {
    HideBadge();
    // The buttons work on this copy, so the indexes stay stable while the window is open; a
    // purchase from Next is added to it by hand.
    nowMisAreadyBuyTipIDs = ShownBoughtIds();
    if (nowMisAreadyBuyTipIDs.empty()) {
        Close();
        return;
    }
    // Not null here: without a manager ShownBoughtIds is empty and the method has already
    // returned.
    TipManager* tips = TipManager::Existing();
    SetActive(m_BtnPreImage, false);
    const std::size_t count = nowMisAreadyBuyTipIDs.size();
    // With a single hint there is nothing to page through, so Next serves only to buy and the
    // badge shows the price if something is left to sell.
    if (count == 1) {
        SetActive(m_BtnNextImage, true);
        ShowLastImage();
        const TipsInfo* only = tips->GetTipInfoByID(nowMisAreadyBuyTipIDs.front());
        const TipsInfo* next = CheckBuy();
        if (only && IsCheckOk(*only) && !next) {
            SetActive(m_BtnPreImage, true);
            SetActive(m_BtnNextImage, false);
            SetActive(firstBuyPanel, false);
        } else if (next) {
            ShowBadge(*next);
        }
    } else {
        bool allSolved = true;
        // Opens at the first bought hint still unsolved, the one the player most likely needs.
        // With three bought and only the first solved, nowIndex becomes 1 and both arrows are on.
        for (std::size_t i = 0; i < count; ++i) {
            const TipsInfo* row = tips->GetTipInfoByID(nowMisAreadyBuyTipIDs[i]);
            if (row && IsCheckOk(*row))
                continue;
            allSolved = false;
            nowIndex = static_cast<int>(i);
            ShowImage(nowIndex);
            // On the last bought hint Next no longer pages but buys, so the badge is set from
            // CheckBuy. ShowLastImage draws the same index again and also sets the mask's alpha.
            if (i + 1 == count) {
                HideBadge();
                if (const TipsInfo* next = CheckBuy()) {
                    ShowBadge(*next);
                    SetActive(m_BtnNextImage, true);
                }
                SetActive(m_BtnPreImage, true);
                ShowLastImage();
            } else {
                SetActive(m_BtnPreImage, i != 0);
                SetActive(m_BtnNextImage, true);
            }
            break;
        }
        // With all bought hints solved, the viewer starts at the newest position in the list, next
        // to any further offer; without an offer Next is hidden.
        if (allSolved) {
            ShowLastImage();
            SetActive(m_BtnPreImage, true);
            SetActive(m_BtnNextImage, true);
            if (const TipsInfo* next = CheckBuy()) {
                ShowBadge(*next);
            } else {
                SetActive(m_BtnNextImage, false);
                SetActive(firstBuyPanel, false);
            }
        }
    }
    RefreshToalGold();
}

// ---------------------------------------------------------------- buying

bool Window_AlreadyBuyTip::BuyAndRecord(const TipsInfo& row) {
    // A hint already bought is shown, never paid for again.
    if (TipManager* tips = TipManager::Existing(); tips && tips->IsUnLock(row.ID))
        return true;
    const int price = row.Gold();
    // The exact price is enough, so 30 gold buys a hint at 30. A negative price is refused, since
    // spending it would add gold.
    if (price < 0 || GameDataManager::Gold() < price)
        return false;
    // Recorded first: a purchase whose record cannot be written is not charged.
    if (!TipManager::AddUnLockTip(row.ID))
        return false;
    // Runs straight after the record, in the same call, because WriteBoughtList counts on the gold
    // change joining the same frame's step.
    HintGold::Spend(price);
    HintGold::ReportPurchase("购买提示:" + row.ID, price);
    return true;
}

// ---------------------------------------------------------------- buttons

void Window_AlreadyBuyTip::OnBtnPreTouch() {
    SoundManager::PlayButton();
    // Already at the first picture: nowIndex must not go below 0.
    if (nowIndex <= 0)
        return;
    --nowIndex;
    // Next may have been hidden at the end of the list; one step back there is a picture after
    // this one again.
    SetActive(m_BtnNextImage, true);
    ShowImage(nowIndex);
    if (nowIndex == 0)
        SetActive(m_BtnPreImage, false);
    // The badge belongs to the last picture only. After a step back, Next pages again instead of
    // buying.
    HideBadge();
}

void Window_AlreadyBuyTip::OnBtnNextTouch() {
    SoundManager::PlayButton();
    // Moved on before knowing whether a picture is there, so each path below that buys nothing
    // must step back. With three bought, going from 1 to 2 shows the last picture and its badge;
    // the next press makes it 3, equal to the count, and tries to buy.
    ++nowIndex;
    const int count = static_cast<int>(nowMisAreadyBuyTipIDs.size());
    if (count > 1)
        SetActive(m_BtnPreImage, true);
    if (nowIndex < count) {
        ShowImage(nowIndex);
        if (nowIndex != count - 1) {
            Log::Info("===========OnBtnNextTouch===========1");
            return;
        }
        // Now on the last picture: Next stays only if another press could buy something.
        if (const TipsInfo* next = CheckBuy()) {
            ShowBadge(*next);
            SetActive(m_BtnNextImage, true);
        } else {
            HideBadge();
            SetActive(m_BtnNextImage, false);
        }
        return;
    }
    // Past the end: this press buys the next offer.
    const TipsInfo* next = CheckBuy();
    if (!next) {
        // Undoes the increment, so nowIndex again points at the last picture still on screen.
        --nowIndex;
        SetActive(m_BtnNextImage, false);
        SetActive(firstBuyPanel, false);
        SetActive(m_BtnPreImage, true);
        return;
    }
    // Checked here although BuyAndRecord checks again, because that method only returns false and
    // would not tell the player that gold is short.
    if (GameDataManager::Gold() < next->Gold()) {
        --nowIndex;
        HintDialogs::GoldNotEnough();
        Close();
        return;
    }
    const std::string id = next->ID;
    // Not recorded, so not charged: the viewer stays on the same picture and the player can press
    // again.
    if (!BuyAndRecord(*next)) {
        --nowIndex;
        return;
    }
    // The new ID goes at the end, as in the manager's own list: with two shown it gets index 2. It
    // is not sorted in until the next Open, so the pictures do not shift under the player.
    nowIndex = static_cast<int>(nowMisAreadyBuyTipIDs.size());
    nowMisAreadyBuyTipIDs.insert(nowMisAreadyBuyTipIDs.begin() + nowIndex, id);
    ShowImage(nowIndex);
    RefreshToalGold();
    // The hint just bought no longer counts, so this finds the one after it and the badge shows
    // the new price.
    if (const TipsInfo* after = CheckBuy()) {
        ShowBadge(*after);
        SetActive(m_BtnNextImage, true);
    } else {
        HideBadge();
        SetText(m_NextTipGold, "");
    }
}

void Window_AlreadyBuyTip::Btn_FirstPanelBuyTip() {
    if (GameDataManager::Gold() <= 0) {
        HintDialogs::GoldNotEnough();
        Close();
        return;
    }
    // Searched again instead of remembered from ShowTyep, so the sale follows the state of the
    // operations at the moment of the press.
    const TipsInfo* offer = EnterFisrtTip();
    if (!offer)
        return;
    if (GameDataManager::Gold() < offer->Gold()) {
        HintDialogs::GoldNotEnough();
        Close();
        return;
    }
    // A failed record leaves the offer on screen with no gold spent.
    if (!BuyAndRecord(*offer))
        return;
    // The chapter now has a bought hint, so this switches from the offer to the viewer and shows
    // it.
    ShowTyep();
    RefreshToalGold();
}

void Window_AlreadyBuyTip::Btn_FirstPanelClose() {
    SoundManager::PlayButton();
    Close();
}

void Window_AlreadyBuyTip::Btn_GoStore() {
    SoundManager::PlayButton();
    Window_Store::OpenWindow();
    // Closing drops the index and ID list, so returning from the store goes through Open, which
    // rebuilds them and shows the new gold total.
    Close();
}
