// Problems while reading data go to the log or to the content error list; see ReadContext.h.
#include "engine/reflect/ReadContext.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void ReadContext::Push(std::string part) {
    m_Path.push_back(std::move(part));
}

void ReadContext::Pop() {
    if (!m_Path.empty())
        m_Path.pop_back();
}

std::string ReadContext::FieldPath() const {
    std::string out;
    for (const std::string& part : m_Path) {
        // No dot goes before an index or an empty part: "Image", "", "m_Sprite" gives
        // "Image.m_Sprite", and "[0]" joins straight on to the list's name.
        if (!out.empty() && !part.empty() && part.front() != '[')
            out += '.';
        out += part;
    }
    return out;
}

SceneObject* ReadContext::FindUnderRoot(std::string_view path) const {
    if (!root)
        return nullptr;
    if (path.empty())
        return root;
    if (rootPaths) {
        auto it = rootPaths->find(std::string(path));
        if (it != rootPaths->end())
            return it->second;
    }
    return root->Find(path);  // "..", "." and paths the index does not know
}

// The count rises whether problems go to the list or the log, so a caller without a list can still
// tell that a read had errors.
void ReadContext::Error(const std::string& message) {
    ++errorCount;
    std::string field = object;
    const std::string path = FieldPath();
    // Object "Window_Bag/Slot1" with path "rect.pos" gives "Window_Bag/Slot1 > rect.pos"; without
    // an object the path stands alone, and without a path the object does.
    if (!path.empty())
        field += (field.empty() ? "" : " > ") + path;
    if (errors) {
        errors->push_back(ContentError{file, field, message});
    } else {
        Log::Error(ContentError{file, field, message}.ToString());
    }
}

}  // namespace engine
