// A popup built from a template named after a bag item and opened from the bag. When it closes
// with all its operations done (or a subclass set m_IsDelete) its item leaves the bag and the
// popup is destroyed; otherwise it stays built and the item's selection is released.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/mission/PopBase.h"

class OperationBase;

class BagPopBase : public PopBase {
    KEYHOLE_COMPONENT(BagPopBase)

public:
    void Init(const std::vector<std::string>& paramter) override;
    void Close() override;
    virtual void ChargeDelete();  // m_IsDelete once every operation is done; never cleared here

    const std::string& GetBagItemName() const { return m_BagItemName; }
    void SetBagItemName(const std::string& name) { m_BagItemName = name; }
    bool IsDelete() const { return m_IsDelete; }

    std::vector<engine::Ref<OperationBase>> m_Operations;

protected:
    std::string m_BagItemName;  // none for a chapter's own popups
    bool m_IsDelete = false;
};
