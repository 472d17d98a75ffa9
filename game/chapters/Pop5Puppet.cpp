// See Pop5Puppet.h.
#include "game/chapters/Pop5Puppet.h"

#include <utility>

#include "engine/tween/ObjectTweens.h"
#include "engine/ui/Image.h"

// Runs a lock puzzle over two integer lists: which puppet hangs at each position, and how long
// each string is. Btn_TriggerClick changes the first list and Btn_DownClick the second; both then
// call ChargeCorrect, which opens the lock once the two lists equal the template's keys. Arrange
// writes a whole state and its visuals together, for closed, open and skipped locks. The handlers
// index the lists without further checks, so they first ask DataUsable whether the template data
// has the right shape.
KEYHOLE_REGISTER(Pop5Puppet) {
    type.Base<LockBase>();
    type.Field("m_LineTrans", &Pop5Puppet::m_LineTrans);
    type.Field("m_ToyTrans", &Pop5Puppet::m_ToyTrans);
    type.Field("m_OrderKey", &Pop5Puppet::m_OrderKey);
    type.Field("m_HeightKey", &Pop5Puppet::m_HeightKey);
    type.ReadOnly("m_MyOrderKey", &Pop5Puppet::Order);
    type.ReadOnly("m_MyHeightKey", &Pop5Puppet::Heights);
    type.ReadOnly("m_NowSelectChacater", &Pop5Puppet::Selected);
    type.Method("Btn_DownClick", &Pop5Puppet::Btn_DownClick);
    type.Method("ChargeCorrect", &Pop5Puppet::ChargeCorrect);
}

void Pop5Puppet::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    auto count = [&](std::size_t n, const char* field) {
        if (n != static_cast<std::size_t>(kCount))
            errors.push_back(std::string(field) + " needs " + std::to_string(kCount) + " entries");
    };
    count(m_LineTrans.size(), "m_LineTrans");
    count(m_ToyTrans.size(), "m_ToyTrans");
    count(m_OrderKey.size(), "m_OrderKey");
    count(m_HeightKey.size(), "m_HeightKey");
    count(m_Triggers.size(), "m_Triggers");
    // Marks the puppets already met, so {0, 1, 1, 3} gives one error, for the second 1.
    std::vector<bool> seen(kCount, false);
    for (int toy : m_OrderKey) {
        if (toy < 0 || toy >= kCount || seen[static_cast<std::size_t>(toy)])
            errors.push_back("m_OrderKey must hold each puppet 0 to 3 once");
        else
            seen[static_cast<std::size_t>(toy)] = true;
    }
    for (int step : m_HeightKey) {
        if (step < 0 || step >= kSteps)
            errors.push_back("m_HeightKey steps run from 0 to 3");
    }
    for (const auto& ref : m_LineTrans)
        if (!ref)
            errors.push_back("m_LineTrans names a missing string");
    for (const auto& ref : m_ToyTrans)
        if (!ref)
            errors.push_back("m_ToyTrans names a missing puppet");
}

// Runs the full check again on each call and drops the messages; warnings do not make the data
// unusable, errors do, including those from LockBase.
bool Pop5Puppet::DataUsable() const {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    CheckData(errors, warnings);
    return errors.empty();
}

void Pop5Puppet::CloseInit() {
    LockBase::CloseInit();
    m_MyOrderKey = {0, 1, 2, 3};
    m_MyHeightKey = {3, 3, 3, 3};
    m_NowSelectChacater = -1;
    // With a short list or an empty reference the visuals stay as the template has them, but the
    // state above is still reset.
    if (DataUsable())
        Arrange(m_MyOrderKey, m_MyHeightKey);
}

void Pop5Puppet::OpenInit() {
    LockBase::OpenInit();
    if (!DataUsable())
        return;
    Arrange(m_OrderKey, m_HeightKey);
}

// ChargeCorrect arrives here with both lists already matching, so Arrange is skipped and the last
// pull's tween can play out.
void Pop5Puppet::LockOpen() {
    if (m_LockOpend)
        return;
    // A skip opens it from any arrangement: show the answer the player would have made.
    if (DataUsable() && (m_MyOrderKey != m_OrderKey || m_MyHeightKey != m_HeightKey))
        Arrange(m_OrderKey, m_HeightKey);
    LockBase::LockOpen();
}

// Both lists are indexed by position: order {2, 0, 1, 3} hangs puppet 2 on string 0. Needs data
// that has passed DataUsable.
void Pop5Puppet::Arrange(const std::vector<int>& order, const std::vector<int>& heights) {
    m_MyOrderKey = order;
    m_MyHeightKey = heights;
    m_NowSelectChacater = -1;
    for (int position = 0; position < kCount; ++position) {
        const auto p = static_cast<std::size_t>(position);
        if (engine::SceneObject* line = m_LineTrans[p].Get()) {
            // A pull still being tweened would otherwise go on writing its own length over the one
            // set here.
            engine::Tween::KillAll(line);
            line->Rect().SetSizeDelta({kLineWidth, kStepLength * static_cast<float>(heights[p])});
        }
        Hang(order[p], position);
        Tint(order[p], 1.f);
    }
}

void Pop5Puppet::Hang(int toy, int position) {
    engine::SceneObject* puppet = m_ToyTrans[static_cast<std::size_t>(toy)].Get();
    engine::SceneObject* line = m_LineTrans[static_cast<std::size_t>(position)].Get();
    // Skips the reparenting when the puppet already hangs there, as after a swap of a position
    // with itself.
    if (puppet && line && puppet->Parent() != line)
        puppet->SetParent(line, false);
}

void Pop5Puppet::Tint(int toy, float grey) {
    engine::SceneObject* puppet = m_ToyTrans[static_cast<std::size_t>(toy)].Get();
    if (engine::Image* image = puppet ? puppet->GetComponent<engine::Image>() : nullptr)
        image->SetColor({grey, grey, grey, image->GetColor().a});
}

void Pop5Puppet::Btn_TriggerClick(int index) {
    if (!ClickUsable(index) || !DataUsable())
        return;
    const auto at = static_cast<std::size_t>(index);
    // The first click only remembers the position, not the puppet. With order {0, 1, 2, 3},
    // clicking 0 and then 2 gives {2, 1, 0, 3}; clicking 0 twice swaps it with itself and so just
    // clears the selection.
    if (m_NowSelectChacater < 0) {
        Tint(m_MyOrderKey[at], 0.5f);
        m_NowSelectChacater = index;
        return;
    }
    const auto selected = static_cast<std::size_t>(m_NowSelectChacater);
    std::swap(m_MyOrderKey[at], m_MyOrderKey[selected]);
    Hang(m_MyOrderKey[at], index);
    Hang(m_MyOrderKey[selected], m_NowSelectChacater);
    Tint(m_MyOrderKey[at], 1.f);
    Tint(m_MyOrderKey[selected], 1.f);
    m_NowSelectChacater = -1;
    ChargeCorrect();
}

void Pop5Puppet::Btn_DownClick(int index) {
    // Open, the strings stay as solved: more pulls must not open it a second time.
    if (m_LockOpend || index < 0 || index >= kCount || !DataUsable())
        return;
    const auto at = static_cast<std::size_t>(index);
    // Steps wrap round: from the closed state's 3 (length 150) a pull goes to 0 (length 0), then
    // to 1 (length 50).
    m_MyHeightKey[at] = (m_MyHeightKey[at] + 1) % kSteps;
    if (engine::SceneObject* line = m_LineTrans[at].Get())
        engine::ObjectTweens::Resize(*line, {kLineWidth, kStepLength * static_cast<float>(m_MyHeightKey[at])},
                                     kPullSeconds);
    // The new step is stored before the tween has run, so the lock can open while the string is
    // still moving.
    ChargeCorrect();
}

void Pop5Puppet::ChargeCorrect() {
    if (m_MyOrderKey == m_OrderKey && m_MyHeightKey == m_HeightKey)
        LockOpen();
}
