// Scene load from a bundle; see LoadLevelOperation.h.
#include "game/core/LoadLevelOperation.h"

#include "engine/platform/Log.h"

LoadLevelOperation::LoadLevelOperation(std::shared_ptr<engine::AssetBundle> bundle, std::string levelName,
                                       LoadMode mode, std::function<void()> callBack, Loader loader)
    : m_Bundle(std::move(bundle)),
      m_LevelName(std::move(levelName)),
      m_Mode(mode),
      m_CallBack(std::move(callBack)),
      m_Loader(std::move(loader)) {}

bool LoadLevelOperation::IsDown() {
    if (!m_Done) {
        // Set before the loader runs, so a poll made from inside the loader cannot start a second
        // load, and a failed load is not tried again.
        m_Done = true;
        if (!m_Loader) {
            engine::Log::Error("cannot load scene \"" + m_LevelName + "\": no scene loader is set up");
        } else if (m_Bundle) {
            m_Succeeded = m_Loader(*m_Bundle, m_LevelName, m_Mode);
            if (!m_Succeeded)
                engine::Log::Error("scene \"" + m_LevelName + "\" did not load from " + m_Bundle->Path());
        }
    }
    // Stands outside the first-poll block, so each later poll after a success calls the action
    // again. The result is true after a failure too; Succeeded() tells the two apart.
    if (m_Succeeded && m_CallBack)
        m_CallBack();
    return true;
}
