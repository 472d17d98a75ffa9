// Picture dials: each trigger steps its dial through m_Sprites and shows the picture on its own
// image. Opens at once when every dial shows the picture m_Key names. Chapter locks derive from it.
#pragma once

#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/render/Sprite.h"
#include "game/locks/LockBase.h"

class LockSpriteBase : public LockBase {
    KEYHOLE_COMPONENT(LockSpriteBase)

public:
    void OpenInit() override;   // each trigger shows m_Sprites[m_Key[i]]
    void CloseInit() override;  // every dial at 0
    void Btn_TriggerClick(int index) override;
    void CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const override;

    const std::vector<int>& MyKey() const { return m_MyKey; }

    // ---- set in the template ----
    std::vector<int> m_Key;
    std::vector<engine::AssetRef<engine::Sprite>> m_Sprites;

protected:
    void ShowSprite(std::size_t trigger, int value);

private:
    std::vector<int> m_MyKey;
};
