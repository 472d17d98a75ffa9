// See Pop4GameBox.h.
#include "game/chapters/Pop4GameBox.h"

#include <random>
#include <string_view>

#include "engine/tween/UiTweens.h"
#include "game/bag/Window_Bag.h"
#include "game/data/GameDataManager.h"
#include "game/mission/ChapterFlags.h"
#include "game/mission/OperationBase.h"

namespace {
// ---- declared flags (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kRecords[] = {"M4UseM4Coin"};  // the coin is in the slot
// A coin starts a turn: RandomValues draws eight symbols, blinks them with the buttons off, and
// the end of the blink lets input in. Clicks fill m_MyKey place by place, and the eighth one
// compares it with m_Values, which opens the lock or ends the turn. m_Accepting is the gate for
// clicks, and the buttons' raycast state follows it. Any new turn, opening or red flash first
// kills the tweens in m_Tweens, since an old one could still change the texts or the gate.
constexpr ChapterFlags kFlags{kRecords, {}, {}};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
constexpr OperationFlag kCoinFlag = Flag("M4UseM4Coin");
}  // namespace

KEYHOLE_REGISTER(Pop4GameBox) {
    ChapterFlagsRegistry::Declare("Pop4GameBox", kFlags);
    type.Base<LockBase>();
    type.Field("m_CoinTrigger", &Pop4GameBox::m_CoinTrigger);
    type.Field("m_Texts", &Pop4GameBox::m_Texts);
    type.ReadOnly("m_NowIndex", &Pop4GameBox::NowIndex);
    type.Method("Btn_SetCoin", &Pop4GameBox::Btn_SetCoin);
}

const std::array<const char*, Pop4GameBox::kLength> Pop4GameBox::kKeys = {"↑", "→", "↓", "←",
                                                                          "Y", "B", "A", "X"};

namespace {
int Draw(int bound) {
    // A replaced source gets the bound and must keep its result in 0 to bound - 1, as the value
    // later indexes kKeys. The built-in generator is seeded once and shared by all draws.
    if (Pop4GameBox::RandomSource)
        return Pop4GameBox::RandomSource(bound);
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, bound - 1)(engine);
}
}  // namespace

void Pop4GameBox::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    if (m_Triggers.size() != kLength)
        errors.push_back("the game machine needs " + std::to_string(kLength) +
                         " symbol buttons in m_Triggers, not " + std::to_string(m_Triggers.size()));
    if (m_Texts.size() != kLength)
        errors.push_back("the game machine needs " + std::to_string(kLength) + " places in m_Texts, not " +
                         std::to_string(m_Texts.size()));
    for (std::size_t i = 0; i < m_Texts.size(); ++i) {
        if (!m_Texts[i])
            errors.push_back("m_Texts[" + std::to_string(i) + "] names no text");
    }
}

void Pop4GameBox::Init(const std::vector<std::string>& itemName) {
    LockBase::Init(itemName);
    // A machine whose operation is already stored as done gets the coin flag too, so the two
    // records agree.
    if (!m_OpreationName.empty() && GameDataManager::GetOpreationData(m_OpreationName))
        FlagRecord(kCoinFlag);
}

void Pop4GameBox::CloseInit() {
    LockBase::CloseInit();
    SetButtons(false);
    m_NowIndex = 0;
    m_Accepting = false;
    for (const auto& text : m_Texts) {
        if (text)
            text->SetText("");
    }
}

void Pop4GameBox::OpenInit() {
    LockBase::OpenInit();
    m_Accepting = false;
    if (m_CoinTrigger)
        m_CoinTrigger->SetRaycastTarget(false);
}

// Both a correct eighth entry and a skip end here. The coin flag is recorded because a skip can
// come before any coin was used.
void Pop4GameBox::LockOpen() {
    if (m_LockOpend)
        return;
    // A skip during the display: nothing may switch the buttons back on afterwards.
    StopTweens();
    m_Accepting = false;
    LockBase::LockOpen();
    FlagRecord(kCoinFlag);
    if (m_CoinTrigger)
        m_CoinTrigger->SetRaycastTarget(false);
}

void Pop4GameBox::SetButtons(bool on) {
    for (std::size_t j = 0; j < m_Triggers.size(); ++j) {
        if (engine::Image* trigger = Trigger(j))
            trigger->SetRaycastTarget(on);
    }
}

void Pop4GameBox::StopTweens() {
    for (engine::Tween& tween : m_Tweens) tween.Kill();
    m_Tweens.clear();
}

// Both place and key must be 0 to 7, since neither index is checked here.
void Pop4GameBox::ShowSymbol(int place, int key, engine::Color color) {
    engine::Text* text = m_Texts[static_cast<std::size_t>(place)].Get();
    if (!text)
        return;
    text->SetText(kKeys[static_cast<std::size_t>(key)]);
    text->SetColor(color);
}

void Pop4GameBox::Btn_SetCoin() {
    if (m_LockOpend)
        return;  // the machine has paid out; a coin would be lost
    Window_Bag* bag = OperationBase::Bag();
    if (!bag || !bag->IsSelect("M4Coin"))
        return;
    // A further coin is accepted during a running turn as well; RandomValues then drops that turn
    // and deals a new one.
    FlagRecord(kCoinFlag);
    bag->UseItem(true);
    RandomValues();
}

void Pop4GameBox::RandomValues() {
    if (m_LockOpend || m_Texts.size() != kLength)
        return;
    // An old display or flash still running would switch the buttons on or recolour a place.
    StopTweens();
    SetButtons(false);
    m_Accepting = false;
    for (int i = 0; i < kLength; ++i) {
        // The draws are independent, so a symbol can occur more than once in a sequence.
        m_Values[static_cast<std::size_t>(i)] = Draw(kLength);
        ShowSymbol(i, m_Values[static_cast<std::size_t>(i)], engine::Color::Black());
    }
    m_NowIndex = 0;
    // No drawn value is -1, so an entry left from the last turn cannot pass as a match.
    m_MyKey.fill(-1);
    // The callback holds a Ref and tests it, rather than a bare this, because the blink may finish
    // after the box is gone.
    engine::Ref<Pop4GameBox> self(this);
    for (int i = 0; i < kLength; ++i) {
        engine::Text* text = m_Texts[static_cast<std::size_t>(i)].Get();
        if (!text)
            continue;
        // Seven half-second passes last 3.5 seconds. The count is odd, so the blink ends faded out
        // and the symbols are hidden when input begins.
        engine::Tween blink = engine::UiTweens::Fade(*text, 0.f, 0.5f)
                                  .SetEase(engine::Ease::Linear)
                                  .SetLoops(7, engine::LoopType::Yoyo);
        // One blink is enough to signal the end, as all of them run equally long. Without a text
        // at place 0 the turn would never accept input; CheckData reports such a gap.
        if (i == 0) {
            blink.OnComplete([self] {
                if (Pop4GameBox* box = self.Get(); box && !box->m_LockOpend) {
                    box->m_Accepting = true;
                    box->SetButtons(true);
                }
            });
        }
        m_Tweens.push_back(blink);
    }
}

void Pop4GameBox::Btn_TriggerClick(int index) {
    if (!ClickUsable(index) || index >= kLength)
        return;
    // Between turns, during the display and after the eighth entry the buttons are off; a click
    // sent by name must not count either.
    if (!m_Accepting || m_NowIndex >= kLength)
        return;
    const auto now = static_cast<std::size_t>(m_NowIndex);
    m_MyKey[now] = index;
    ShowSymbol(m_NowIndex, index, engine::Color::White());
    // Nothing is judged before the eighth entry, so a wrong third symbol stays unmentioned until
    // then.
    if (m_NowIndex + 1 < kLength) {
        ++m_NowIndex;
        return;
    }
    if (m_MyKey == m_Values) {
        ++m_NowIndex;
        LockOpen();
        return;
    }
    // m_NowIndex stays at 7 after a wrong entry, so clearing m_Accepting is what blocks further
    // clicks until the next coin.
    m_Accepting = false;
    SetButtons(false);
    StopTweens();
    for (const auto& ref : m_Texts) {
        engine::Text* text = ref.Get();
        if (!text)
            continue;
        // Starting from clear, four passes of 0.1 seconds go to red and back twice and end on
        // clear, leaving the places blank.
        text->SetColor(engine::Color::Clear());
        m_Tweens.push_back(engine::UiTweens::Colorize(*text, {1.f, 0.f, 0.f, 1.f}, 0.1f)
                               .SetLoops(4, engine::LoopType::Yoyo));
    }
}
