// A Java bridge for tests: records every call as one line and answers from a table of
// canned results ("Class.method" or "method" -> value). Objects get ids 1, 2, ...
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

namespace engine {

class RecordingJavaBridge : public JavaBridge {
public:
    std::vector<std::string> calls;            // e.g. "new com.x.AppUtils()", "call 1 pay(\"{}\")"
    std::map<std::string, JavaValue> answers;  // by method name

    JavaObjectId CreateObject(const std::string& className, const std::vector<JavaValue>& args) override;
    JavaObjectId GetStaticObject(const std::string& className, const std::string& field) override;
    JavaValue GetStatic(const std::string& className, const std::string& field) override;
    JavaValue Call(JavaObjectId object, const std::string& method,
                   const std::vector<JavaValue>& args) override;
    JavaValue CallStatic(const std::string& className, const std::string& method,
                         const std::vector<JavaValue>& args) override;

private:
    JavaValue Answer(const std::string& key) const;
    JavaObjectId m_NextId = 1;
};

}  // namespace engine
