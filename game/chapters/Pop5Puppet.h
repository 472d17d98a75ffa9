// Chapter 5's puppet theatre: four puppets hang from four strings; clicking two positions swaps
// their puppets, pulling a string steps its length. The right puppet at every position at the
// right length opens it. The arrangement lives in memory only; open, it shows the solution.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/locks/LockBase.h"

class Pop5Puppet : public LockBase {
    KEYHOLE_COMPONENT(Pop5Puppet)

public:
    static constexpr int kCount = 4;
    static constexpr int kSteps = 4;
    static constexpr float kStepLength = 50.f;
    static constexpr float kLineWidth = 2.f;
    static constexpr float kPullSeconds = 0.1f;

    void OpenInit() override;
    void CloseInit() override;
    void LockOpen() override;
    void Btn_TriggerClick(int index) override;
    void Btn_DownClick(int index);
    void ChargeCorrect();
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    // ---- state ----
    const std::vector<int>& Order() const { return m_MyOrderKey; }
    const std::vector<int>& Heights() const { return m_MyHeightKey; }
    int Selected() const { return m_NowSelectChacater; }

    // ---- set in the template ----
    std::vector<engine::Ref<engine::SceneObject>> m_LineTrans;
    std::vector<engine::Ref<engine::SceneObject>> m_ToyTrans;
    std::vector<int> m_OrderKey;
    std::vector<int> m_HeightKey;

private:
    void Arrange(const std::vector<int>& order, const std::vector<int>& heights);  // at once
    void Hang(int toy, int position);  // the puppet onto that string, same local place
    void Tint(int toy, float grey);
    bool DataUsable() const;

    std::vector<int> m_MyOrderKey{0, 1, 2, 3};
    std::vector<int> m_MyHeightKey{3, 3, 3, 3};
    int m_NowSelectChacater = -1;
};
