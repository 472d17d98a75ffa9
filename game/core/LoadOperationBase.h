// Load operations that a timed routine can drive: `co_await` one (it is polled through IsDone()
// once per frame until done) or poll IsDown() yourself. Completion callbacks fire from IsDown(),
// so exactly one runner may drive an operation.
#pragma once

#include <functional>
#include <memory>

#include "engine/assets/Asset.h"

// Takes the loaded asset; none when the bundle had no such asset.
using LoadFinishCallBack = std::function<void(std::shared_ptr<engine::Asset>)>;

class LoadOperationBase {
public:
    virtual ~LoadOperationBase() = default;

    virtual bool IsDown() = 0;        // done; fires the completion callback on every call once done
    virtual float GetPrograss() = 0;  // 0 to 1

    // ---- as an enumerator and as a routine's awaited operation ----
    bool MoveNext() { return !IsDown(); }
    float Current() { return GetPrograss(); }
    bool IsDone() { return IsDown(); }
};

class LoadAssetOperationBase : public LoadOperationBase {
public:
    virtual std::shared_ptr<engine::Asset> GetAssetObject() const = 0;  // none before done

    template <class T>
    std::shared_ptr<T> GetAsset() const {
        return std::dynamic_pointer_cast<T>(GetAssetObject());
    }
};
