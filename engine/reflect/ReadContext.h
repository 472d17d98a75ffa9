// State while data is read into objects: the template root that "@path" references start
// from, where asset references are looked up, and where problems go (the log, or a list of
// content errors naming file and field when content is built). Tracks the field path for messages.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/ContentError.h"

namespace engine {

class AssetSource;
class SceneObject;

class ReadContext {
public:
    SceneObject* root = nullptr;  // "@..." references start here
    // Every object under root by its path ("Panel/Button"), when the reader built one; a path it
    // does not hold is looked up in the tree.
    const std::unordered_map<std::string, SceneObject*>* rootPaths = nullptr;
    AssetSource* assets = nullptr;  // none: asset references keep their names, unresolved
    std::string file;    // "template Window_Bag" at run time, "prefabs/Window_Bag.json" when building
    std::string object;  // path of the object being read, e.g. "Window_Bag/Slot1"
    std::vector<ContentError>* errors = nullptr;  // none: problems are logged as errors
    bool insideTemplate = false;                  // references must stay inside the template ("@...")
    int errorCount = 0;

    // ---- field path, e.g. "Button.m_OnClick[0].m_Method" ----
    void Push(std::string part);  // "[2]" parts attach without a dot
    void Pop();
    std::string FieldPath() const;

    void Error(const std::string& message);
    SceneObject* FindUnderRoot(std::string_view path) const;  // none without a root or a match

    struct Scope {  // pushes a part for the lifetime of the scope
        Scope(ReadContext& context, std::string part) : m_Context(context) {
            m_Context.Push(std::move(part));
        }
        ~Scope() { m_Context.Pop(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& m_Context;
    };

private:
    std::vector<std::string> m_Path;
};

}  // namespace engine
