// The second start's notice; see FolderInUseNotice.h.
#include "game/boot/FolderInUseNotice.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PlatformFolder.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Platform.h"
#include "game/core/AssetBundleManager.h"
#include "game/core/AssetBundleNames.h"
#include "game/data/FileManager.h"
#include "game/data/GameDatas.h"
#include "game/data/SaveText.h"
#include "game/data/SerializationDictionary.h"
#include "game/i18n/LanguageCode.h"
#include "game/i18n/LanguageManager.h"

namespace {

// The language the player chose, read without the save store (which would write on damage).
int StoredLanguage() {
    const std::string path = (engine::Platform::PersistentDataPath() / "Setting").string();
    FileReadResult read = FileManager::TryReadFileByPath(path);
    if (read.status != FileReadResult::Status::Ok)
        return LanguageCode::NotChosen;
    // A map that does not parse, a missing "Language" key and text that is not a number all end as
    // NotChosen, so the caller needs only one check.
    auto map = SerializationDictionary<std::string, std::string>::ReadMap(read.text);
    const std::string* text = map ? map->Find("Language") : nullptr;
    return text ? SaveText::ParseInt(*text).value_or(LanguageCode::NotChosen) : LanguageCode::NotChosen;
}

}  // namespace

// Each step that can fail returns kFallback, so the caller gets a text even when no table can be
// read.
std::string FolderInUseNotice::Text() {
    const std::string platform = AssetBundleManager::GetPlatformName();
    if (platform.empty())
        return kFallback;
    const std::string bundlePath =
        (engine::PlatformFolder::BundleFolder(engine::Platform::StreamingAssetsPath(), platform) /
         AssetBundleNamesText(AssetBundleNames::gamedatas))
            .string();
    std::shared_ptr<engine::AssetBundle> bundle = engine::AssetBundle::Open(bundlePath);
    // table stays null when the bundle did not open or has no such asset; rows is then nullopt.
    std::shared_ptr<engine::TextAsset> table =
        bundle->IsOpen() ? bundle->Load<engine::TextAsset>("LanguageText") : nullptr;
    std::optional<GameDatas> rows = table ? GameDatas::Parse(table->Text(), nullptr) : std::nullopt;
    if (!rows)
        return kFallback;
    int language = StoredLanguage();
    // Replaces a stored value that is no valid code before it serves as a column index below.
    if (!LanguageCode::IsValid(language))
        language = LanguageManager::GetNowLanguage();
    for (const GameData& row : rows->Infos) {
        // Column 0 holds the row's id and the language code is itself the column, so code 2 needs
        // at least three entries. A shorter row is passed over and the search goes on.
        if (!row.Texts.empty() && row.Texts[0] == kTextId &&
            static_cast<std::size_t>(language) < row.Texts.size())
            return row.Texts[static_cast<std::size_t>(language)];
    }
    return kFallback;
}
