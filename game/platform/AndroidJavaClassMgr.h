// Access to the current Android activity through the Java bridge, for the package name.
// Elsewhere there is no activity and the package name is the test name (--package-name).
#pragma once

#include <string>

#include "engine/platform/JavaBridge.h"

class AndroidJavaClassMgr {
public:
    static AndroidJavaClassMgr& Instance();

    engine::JavaObjectId GetCurrentActivity() const { return m_CurrentActivity; }  // 0 off Android
    std::string GetPackageName() const;

    static void SetTestPackageName(std::string name);  // the desktop stand-in for the package name
    static void SetAndroidForTests(bool android);      // makes the bridge calls on desktop (tests)
    static bool OnAndroid();

private:
    AndroidJavaClassMgr();
    engine::JavaObjectId m_UnityPlayer = 0;
    engine::JavaObjectId m_CurrentActivity = 0;
};
