// Stand-in for the bridge to Android Java objects: create an object by class name, read static
// fields, call methods by name with string/int arguments. On desktop the default bridge does
// nothing but log; tests install a RecordingJavaBridge to see what the game asked for.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using JavaValue = std::variant<std::monostate, bool, int, std::string>;
using JavaObjectId = int;  // 0 = no object

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // ---- the bridge in use ----
    static JavaBridge& Current();
    static void Install(std::unique_ptr<JavaBridge> bridge);  // null puts the desktop bridge back

    // ---- calls ----
    virtual JavaObjectId CreateObject(const std::string& className, const std::vector<JavaValue>& args) = 0;
    virtual JavaObjectId GetStaticObject(const std::string& className, const std::string& field) = 0;
    virtual JavaValue GetStatic(const std::string& className, const std::string& field) = 0;
    virtual JavaValue Call(JavaObjectId object, const std::string& method,
                           const std::vector<JavaValue>& args) = 0;
    virtual JavaValue CallStatic(const std::string& className, const std::string& method,
                                 const std::vector<JavaValue>& args) = 0;
};

// Desktop: no Java; every call is logged and answers nothing.
class DesktopJavaBridge : public JavaBridge {
public:
    JavaObjectId CreateObject(const std::string& className, const std::vector<JavaValue>& args) override;
    JavaObjectId GetStaticObject(const std::string& className, const std::string& field) override;
    JavaValue GetStatic(const std::string& className, const std::string& field) override;
    JavaValue Call(JavaObjectId object, const std::string& method,
                   const std::vector<JavaValue>& args) override;
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         const std::vector<JavaValue>& args) override;
};

std::string DescribeJavaArgs(const std::vector<JavaValue>& args);  // "(\"a\", 3)" for logs and records

}  // namespace engine
