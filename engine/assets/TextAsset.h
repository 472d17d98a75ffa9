// A text asset: the UTF-8 text of a table or page, exactly as it was shipped.
// Depends on Asset only; the text is not validated or normalised here.
#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace engine {

class TextAsset : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Text;

    TextAsset(std::string name, std::string text);

    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
};

}  // namespace engine
