// Background bundle open; see BundleOpenRequest.h.
#include "engine/assets/BundleOpenRequest.h"

#include <system_error>
#include <utility>

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Log.h"

namespace engine {

// Starts a background read and hands its bundle to the main thread. The worker fills m_Pending and
// then sets m_Ready; IsDone or Wait calls Finish, which joins and publishes m_Result.
std::shared_ptr<BundleOpenRequest> BundleOpenRequest::Start(const std::string& path) {
    std::shared_ptr<BundleOpenRequest> request(new BundleOpenRequest(path));
    request->Begin();
    return request;
}

BundleOpenRequest::BundleOpenRequest(std::string path) : m_Path(std::move(path)) {}

// The worker uses this object's members through a raw this, so it must end before they are
// destroyed.
BundleOpenRequest::~BundleOpenRequest() {
    if (m_Thread.joinable())
        m_Thread.join();
}

void BundleOpenRequest::Begin() {
    try {
        m_Thread = std::thread([this] {
            m_Pending = AssetBundle::Read(m_Path, &m_Progress);
            // The release store pairs with the acquire load in IsDone, making m_Pending visible
            // there.
            m_Ready.store(true, std::memory_order_release);
        });
    } catch (const std::system_error&) {
        // No thread to be had: read here, the request is done at its first poll all the same.
        m_Pending = AssetBundle::Read(m_Path, &m_Progress);
        m_Ready.store(true, std::memory_order_release);
    }
}

void BundleOpenRequest::Finish() {
    if (m_Thread.joinable())
        m_Thread.join();
    m_Result = std::move(m_Pending);
    if (!m_Result->IsOpen())
        Log::Error(m_Result->Describe());
}

bool BundleOpenRequest::IsDone() {
    if (m_Result)
        return true;
    if (!m_Ready.load(std::memory_order_acquire))
        return false;
    Finish();
    return true;
}

float BundleOpenRequest::Progress() const {
    return m_Result ? 1.0f : m_Progress.load();
}

void BundleOpenRequest::Wait() {
    if (m_Result)
        return;
    // No m_Ready check is needed: Finish joins the worker first.
    Finish();
}

}  // namespace engine
