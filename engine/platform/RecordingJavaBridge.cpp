// Recording bridge for tests; see RecordingJavaBridge.h.
#include "engine/platform/RecordingJavaBridge.h"

namespace engine {

// Appends a text line to calls for each bridge request, then replies with a fresh object id or a
// canned value from answers. Tests fill answers beforehand and inspect calls afterwards. A key
// without an entry yields a default JavaValue, so missing answers do not fail by themselves.
JavaValue RecordingJavaBridge::Answer(const std::string& key) const {
    auto it = answers.find(key);
    return it == answers.end() ? JavaValue{} : it->second;
}

JavaObjectId RecordingJavaBridge::CreateObject(const std::string& className,
                                               const std::vector<JavaValue>& args) {
    calls.push_back("new " + className + DescribeJavaArgs(args));
    // Created and static objects draw on the same counter, so ids do not repeat within one bridge.
    return m_NextId++;
}

JavaObjectId RecordingJavaBridge::GetStaticObject(const std::string& className, const std::string& field) {
    calls.push_back("static " + className + "." + field);
    return m_NextId++;
}

JavaValue RecordingJavaBridge::GetStatic(const std::string& className, const std::string& field) {
    calls.push_back("static " + className + "." + field);
    return Answer(className + "." + field);
}

JavaValue RecordingJavaBridge::Call(JavaObjectId object, const std::string& method,
                                    const std::vector<JavaValue>& args) {
    calls.push_back("call " + std::to_string(object) + " " + method + DescribeJavaArgs(args));
    // The object id appears only in the recorded line; equal method names on different objects
    // share one answer.
    return Answer(method);
}

JavaValue RecordingJavaBridge::CallStatic(const std::string& className, const std::string& method,
                                          const std::vector<JavaValue>& args) {
    calls.push_back(className + "." + method + DescribeJavaArgs(args));
    const JavaValue v = Answer(className + "." + method);
    // The "Class.method" entry wins; an empty result falls back to the bare method name.
    return std::holds_alternative<std::monostate>(v) ? Answer(method) : v;
}

}  // namespace engine
