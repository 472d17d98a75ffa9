// The bridge registry and the desktop bridge; see JavaBridge.h.
#include "engine/platform/JavaBridge.h"

#include "engine/platform/Log.h"

namespace engine {
namespace {
// Holds the one bridge the program uses and supplies a desktop version that logs requests instead
// of performing them. Current fills an empty slot on demand, and Install replaces or empties it,
// so callers get a bridge without any set-up. Each desktop method writes one log line, with
// arguments rendered by DescribeJavaArgs where it has them, and returns an empty answer.
std::unique_ptr<JavaBridge>& Slot() {
    static std::unique_ptr<JavaBridge> bridge;
    return bridge;
}
}  // namespace

JavaBridge& JavaBridge::Current() {
    if (!Slot())
        Slot() = std::make_unique<DesktopJavaBridge>();
    return *Slot();
}

void JavaBridge::Install(std::unique_ptr<JavaBridge> bridge) {
    // The previous bridge is destroyed here, so references obtained from Current before this call
    // dangle.
    Slot() = std::move(bridge);
}

// Quotes tell the string "3" from the int 3: the values "a", 3, true and empty give ("a", 3, true,
// null), and no arguments give ().
std::string DescribeJavaArgs(const std::vector<JavaValue>& args) {
    std::string out = "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i)
            out += ", ";
        const JavaValue& v = args[i];
        if (std::holds_alternative<std::string>(v))
            out += "\"" + std::get<std::string>(v) + "\"";
        else if (std::holds_alternative<int>(v))
            out += std::to_string(std::get<int>(v));
        else if (std::holds_alternative<bool>(v))
            out += std::get<bool>(v) ? "true" : "false";
        else
            out += "null";
    }
    return out + ")";
}

JavaObjectId DesktopJavaBridge::CreateObject(const std::string& className,
                                             const std::vector<JavaValue>& args) {
    Log::Info("java bridge (desktop, ignored): new " + className + DescribeJavaArgs(args));
    return 0;
}

JavaObjectId DesktopJavaBridge::GetStaticObject(const std::string& className, const std::string& field) {
    Log::Info("java bridge (desktop, ignored): static " + className + "." + field);
    return 0;
}

JavaValue DesktopJavaBridge::GetStatic(const std::string& className, const std::string& field) {
    Log::Info("java bridge (desktop, ignored): static " + className + "." + field);
    // An empty JavaValue holds std::monostate, so asking it for an int with std::get throws;
    // callers need to check the alternative first.
    return {};
}

JavaValue DesktopJavaBridge::Call(JavaObjectId object, const std::string& method,
                                  const std::vector<JavaValue>& args) {
    Log::Info("java bridge (desktop, ignored): call " + std::to_string(object) + " " + method +
              DescribeJavaArgs(args));
    return {};
}

JavaValue DesktopJavaBridge::CallStatic(const std::string& className, const std::string& method,
                                        const std::vector<JavaValue>& args) {
    Log::Info("java bridge (desktop, ignored): " + className + "." + method + DescribeJavaArgs(args));
    return {};
}

}  // namespace engine
