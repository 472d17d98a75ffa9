// Text asset; see TextAsset.h.
#include "engine/assets/TextAsset.h"

#include <utility>

namespace engine {

TextAsset::TextAsset(std::string name, std::string text)
    : Asset(std::move(name), AssetKind::Text), m_Text(std::move(text)) {}

}  // namespace engine
