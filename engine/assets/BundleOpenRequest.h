// Opens a bundle file on a background std::thread (file read and index check) while the
// main thread polls IsDone() once per frame. A missing or damaged file ends as done with an
// empty bundle whose Error() names what is wrong; the error is logged once, on the main thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine {

class AssetBundle;

class BundleOpenRequest {
public:
    static std::shared_ptr<BundleOpenRequest> Start(const std::string& path);
    ~BundleOpenRequest();  // waits for the background read to end
    BundleOpenRequest(const BundleOpenRequest&) = delete;
    BundleOpenRequest& operator=(const BundleOpenRequest&) = delete;

    // ---- polling (main thread) ----
    bool IsDone();
    float Progress() const;
    void Wait();  // blocks until done; for tools and tests

    // ---- result ----
    std::shared_ptr<AssetBundle> Bundle() const { return m_Result; }  // none until IsDone() returned true
    const std::string& Path() const { return m_Path; }

private:
    explicit BundleOpenRequest(std::string path);
    void Begin();
    void Finish();

    std::string m_Path;
    std::thread m_Thread;
    std::atomic<bool> m_Ready{false};
    std::atomic<float> m_Progress{0.0f};
    std::shared_ptr<AssetBundle> m_Pending;  // written by the worker before m_Ready
    std::shared_ptr<AssetBundle> m_Result;   // main thread only
};

}  // namespace engine
