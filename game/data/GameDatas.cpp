// Row-table parsing and writing; see GameDatas.h.
#include "game/data/GameDatas.h"

#include "game/data/SaveJson.h"

// Converts table text to rows of strings and back. Parse fills a local value and returns it only
// after every row has passed its checks, so one bad cell rejects the whole table and the caller
// gets no partial rows. ToJson writes the two keys that Parse looks up, so these strings must
// change together.
std::optional<GameDatas> GameDatas::Parse(std::string_view text, std::string* error) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::optional<nlohmann::json> json = SaveJson::ParseObject(text, error);
    if (!json) {
        return std::nullopt;
    }
    GameDatas datas;
    auto infos = json->find("Infos");
    if (infos == json->end()) {
        return datas;
    }
    if (!infos->is_array()) {
        SaveJson::SetError(error, "\"Infos\" is not an array");
        return std::nullopt;
    }
    datas.Infos.reserve(infos->size());
    for (std::size_t row = 0; row < infos->size(); ++row) {
        const nlohmann::json& info = (*infos)[row];
        if (!info.is_object()) {
            SaveJson::SetError(error, "row " + std::to_string(row) + " is not an object");
            return std::nullopt;
        }
        GameData data;
        if (auto texts = info.find("Texts"); texts != info.end()) {
            if (!texts->is_array()) {
                SaveJson::SetError(error, "row " + std::to_string(row) + ": \"Texts\" is not an array");
                return std::nullopt;
            }
            data.Texts.reserve(texts->size());
            for (const nlohmann::json& cell : *texts) {
                // Numbers are not converted: a cell 5 in the third row fails as "row 2", counting
                // from zero. Without this check get would throw.
                if (!cell.is_string()) {
                    SaveJson::SetError(error, "row " + std::to_string(row) + ": a text is not a string");
                    return std::nullopt;
                }
                data.Texts.push_back(cell.get<std::string>());
            }
        }
        // A row without "Texts" is still added, so indexes match the array.
        datas.Infos.push_back(std::move(data));
    }
    return datas;
}

std::string GameDatas::ToJson() const {
    // An explicit array makes an empty table write [], not null, which Parse would reject.
    nlohmann::json infos = nlohmann::json::array();
    for (const GameData& data : Infos) {
        nlohmann::json row = nlohmann::json::object();
        row["Texts"] = data.Texts;
        infos.push_back(std::move(row));
    }
    nlohmann::json json = nlohmann::json::object();
    json["Infos"] = std::move(infos);
    return SaveJson::Dump(json);
}
