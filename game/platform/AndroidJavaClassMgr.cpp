// The Android activity access; see AndroidJavaClassMgr.h.
#include "game/platform/AndroidJavaClassMgr.h"

#include <variant>

#include "engine/platform/Platform.h"
#include "game/platform/PlatformSettings.h"

namespace {
// Fetches the current activity through the Java bridge once, when the singleton is first used, and
// later asks that activity for the package name. Off Android, or when there is no activity or the
// answer is not a string, the test name is returned. The test switch is read at construction and
// again on each call, so it has to be set before the first Instance() for an activity to be
// fetched.
constexpr const char* kPlayerClass = "com.keyhole.player.KeyholePlayer";
std::string& TestPackageName() {
    static std::string name(PlatformSettings::kTestPackageName);
    return name;
}
bool s_AndroidForTests = false;
}  // namespace

bool AndroidJavaClassMgr::OnAndroid() {
    return engine::Platform::IsAndroid() || s_AndroidForTests;
}

void AndroidJavaClassMgr::SetAndroidForTests(bool android) {
    s_AndroidForTests = android;
}

void AndroidJavaClassMgr::SetTestPackageName(std::string name) {
    // An empty name restores the default instead of leaving the package name blank.
    TestPackageName() = name.empty() ? std::string(PlatformSettings::kTestPackageName) : std::move(name);
}

AndroidJavaClassMgr& AndroidJavaClassMgr::Instance() {
    static AndroidJavaClassMgr manager;
    return manager;
}

AndroidJavaClassMgr::AndroidJavaClassMgr() {
    if (!OnAndroid())
        return;
    engine::JavaBridge& java = engine::JavaBridge::Current();
    m_UnityPlayer = java.CreateObject(kPlayerClass, {});
    m_CurrentActivity = java.GetStaticObject(kPlayerClass, "currentActivity");
}

std::string AndroidJavaClassMgr::GetPackageName() const {
    if (!OnAndroid() || m_CurrentActivity == 0)
        return TestPackageName();
    const engine::JavaValue name =
        engine::JavaBridge::Current().Call(m_CurrentActivity, "getPackageName", {});
    if (const auto* text = std::get_if<std::string>(&name))
        return *text;
    return TestPackageName();
}
