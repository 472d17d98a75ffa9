// Asynchronous asset load; see AssetLoadRequest.h.
#include "engine/assets/AssetLoadRequest.h"

#include <utility>

#include "engine/assets/AssetBundle.h"

namespace engine {

// Defers a bundle load until the first IsDone() poll, then keeps the result, even an empty one.
AssetLoadRequest::AssetLoadRequest(std::shared_ptr<AssetBundle> bundle, std::string name, AssetKind kind)
    : m_Bundle(std::move(bundle)), m_Name(std::move(name)), m_Kind(kind) {}

bool AssetLoadRequest::IsDone() {
    if (!m_Done) {
        if (m_Bundle)
            m_Asset = m_Bundle->LoadAsset(m_Name, m_Kind);
        // Lets go of the bundle after the load, whether or not it succeeded.
        m_Bundle.reset();
        m_Done = true;
    }
    return true;
}

float AssetLoadRequest::Progress() const {
    return m_Done ? 1.0f : 0.0f;
}

}  // namespace engine
