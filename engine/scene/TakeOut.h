// Taking one element out of an owning list, shared by the scene tree's editing code.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace engine {

// Moves `item` out of `list` and returns its ownership; none when it is not in the list.
template <class T>
std::unique_ptr<T> TakeOut(std::vector<std::unique_ptr<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
    if (it == list.end())
        return nullptr;
    std::unique_ptr<T> out = std::move(*it);
    list.erase(it);
    return out;
}

}  // namespace engine
