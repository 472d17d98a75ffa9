// The top-message fit check; see TopMessageContentValidator.h. Registered as "top-messages".
#include "game/i18n/TopMessageContentValidator.h"

#include <map>
#include <set>
#include <string_view>

#include "engine/assets/ContentValidators.h"
#include "engine/ui/LineBreak.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/i18n/FontChainProbe.h"
#include "game/i18n/LanguageCode.h"

namespace {

using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;
using Json = nlohmann::json;

// Used when the Text component gives no size. It has to stay equal to the default in engine::Text,
// or the strip is measured at a size the game does not draw.
constexpr int kTextDefaultFontSize = 24;  // engine::Text's own default

std::string RowField(std::size_t row, std::size_t column) {
    return "Infos[" + std::to_string(row) + "].Texts[" + std::to_string(column) + "]";
}

// A component's field, on the record itself or inside its "fields" object.
const Json* ComponentField(const Json& component, const char* name) {
    // The record itself is searched before "fields". The result points into the document, so it
    // must not outlive it, and is null when neither place has the name.
    if (auto it = component.find(name); it != component.end())
        return &*it;
    if (auto fields = component.find("fields"); fields != component.end() && fields->is_object()) {
        if (auto it = fields->find(name); it != fields->end())
            return &*it;
    }
    return nullptr;
}

// Returns the first component of the type and leaves its position in index for error paths. After
// a null result index is no valid position: it is unchanged if there is no components array and
// equals the array's size after a vain search.
const Json* FindComponent(const Json& node, std::string_view type, std::size_t& index) {
    auto components = node.find("components");
    if (components == node.end() || !components->is_array())
        return nullptr;
    for (index = 0; index < components->size(); ++index) {
        const Json& c = (*components)[index];
        if (c.is_object() && c.contains("type") && c["type"] == type)
            return &c;
    }
    return nullptr;
}

// Reads the first number of an array such as "size"; anything absent or of another shape counts as
// the fallback, not as an error.
float VecX(const Json& rect, const char* key, float fallback) {
    auto it = rect.find(key);
    if (it == rect.end() || !it->is_array() || it->empty() || !(*it)[0].is_number())
        return fallback;
    return (*it)[0].get<float>();
}

// A table's rows as string cells; rows of another shape are left to the text check to report.
std::vector<std::vector<std::string>> Cells(const ContentEntry& entry) {
    std::vector<std::vector<std::string>> rows;
    if (!entry.hasJson || !entry.json.is_object() || !entry.json.contains("Infos") ||
        !entry.json["Infos"].is_array())
        return rows;
    for (const Json& info : entry.json["Infos"]) {
        std::vector<std::string> cells;
        if (info.is_object() && info.contains("Texts") && info["Texts"].is_array()) {
            // A cell that is no string becomes "" so that later cells keep their language column.
            // A malformed row is likewise pushed as an empty list, which keeps row numbers equal
            // to the indices in Infos.
            for (const Json& cell : info["Texts"])
                cells.push_back(cell.is_string() ? cell.get<std::string>() : "");
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

// Who shows a top message, for the errors.
struct User {
    std::string who;
    std::string file, field;  // where the ID is written, for a missing text; empty: not reported here
};

// Template fields holding top-message IDs, anywhere in a template document.
void FindTopFields(const Json& node, const std::string& file, const std::string& path,
                   std::map<std::string, User>& users) {
    if (node.is_object()) {
        auto type = node.find("type");
        if (type != node.end() && type->is_string()) {
            for (const auto& tf : TopMessageContentValidator::TemplateFields()) {
                // A null component accepts any type; a named one limits the field to that
                // component.
                if (tf.component && *type != tf.component)
                    continue;
                const Json* id = ComponentField(node, tf.field);
                if (id && id->is_string() && !id->get<std::string>().empty()) {
                    // Follows ComponentField's order, so the path names the place the ID was read
                    // from, for example "components[3].fields.m_TextId" when the record itself
                    // lacks the field.
                    const std::string at =
                        node.contains(tf.field) ? path + "." + tf.field : path + ".fields." + tf.field;
                    users.emplace(id->get<std::string>(), User{file + " (" + tf.field + ")", file, at});
                }
            }
        }
        for (const auto& [key, child] : node.items())
            FindTopFields(child, file, path.empty() ? key : path + "." + key, users);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i)
            FindTopFields(node[i], file, path + "[" + std::to_string(i) + "]", users);
    }
}

// Reads the strip's width and font size from the UIRoot template, gathers in users who shows which
// ID, then measures the texts of those IDs in both tables. Content without a UIRoot document is
// left alone. A strip that cannot be read, or a chain with no usable font, ends the check with one
// error, as there is nothing to measure against.
void CheckTopMessages(const ContentSet& content, std::vector<ContentError>& errors) {
    const ContentEntry* uiRoot = content.Find("prefabs", "UIRoot");
    if (!uiRoot || !uiRoot->hasJson)
        return;
    std::string field, error;
    const std::optional<TopMessageContentValidator::Strip> strip =
        TopMessageContentValidator::ReadStrip(uiRoot->json, field, error);
    if (!strip) {
        errors.push_back({uiRoot->file, field, error});
        return;
    }

    // Every top-message ID with who shows it (the first user found).
    std::map<std::string, User> users;
    // emplace keeps the first user of an ID, so the order of these steps (code, bag items,
    // templates) decides whom an error names.
    for (const std::string& id : TopMessageContentValidator::CodeIds())
        users.emplace(id, User{"the game code", "gamedatas/LanguageText.json", ""});
    if (const ContentEntry* items = content.Find("gamedatas", "BagItems")) {
        for (const auto& row : Cells(*items)) {
            if (!row.empty() && !row[0].empty())
                users.emplace(row[0], User{"bag item name", "", ""});  // the text check reports these
        }
    }
    for (const ContentEntry* entry : content.Entries("prefabs", engine::AssetKind::Template)) {
        if (entry->hasJson)
            FindTopFields(entry->json, entry->file, "", users);
    }

    FontChainProbe fonts(content);
    if (fonts.Names() == "none") {
        errors.push_back({uiRoot->file, "", "top messages cannot be measured: no shipped font opens"});
        return;
    }
    const std::string where = "the top strip (" + std::to_string(static_cast<int>(strip->textWidth)) +
                              " wide at " + std::to_string(strip->fontSize) + " px)";
    std::set<std::string> defined;
    for (const char* tableName : {"LanguageText", "ChatTexts"}) {
        const ContentEntry* table = content.Find("gamedatas", tableName);
        if (!table)
            continue;
        const auto rows = Cells(*table);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].empty())
                continue;
            defined.insert(rows[r][0]);
            auto user = users.find(rows[r][0]);
            if (user == users.end())
                continue;
            // Language codes serve as column numbers, column 0 being the ID. The second bound
            // passes over cells that a short row does not have; the text check reports those.
            for (int c = LanguageCode::First; c <= LanguageCode::Last && c < static_cast<int>(rows[r].size());
                 ++c) {
                const std::size_t lines = TopMessageContentValidator::LineCount(fonts, rows[r][c], *strip);
                if (lines <= TopMessageContentValidator::kMaxLines)
                    continue;
                errors.push_back({table->file, RowField(r, static_cast<std::size_t>(c)),
                                  "top message \"" + rows[r][0] + "\" (" + user->second.who + ") takes " +
                                      std::to_string(lines) + " lines in " +
                                      LanguageCode::Name(static_cast<int>(c)) + " in " + where +
                                      "; at most " + std::to_string(TopMessageContentValidator::kMaxLines) +
                                      " fit"});
            }
        }
    }
    // A top message without a text would show an empty strip.
    for (const auto& [id, user] : users) {
        // defined holds the IDs of both tables, so this has to come after the loop over them. A
        // row counts as present here even if its texts are empty.
        if (!user.file.empty() && defined.count(id) == 0) {
            errors.push_back({user.file, user.field,
                              user.who + " shows top message \"" + id +
                                  "\", which neither LanguageText nor ChatTexts has"});
        }
    }
}

// Initializing the constant registers the check; its value is not read in this file.
const bool kRegistered =
    engine::ContentValidators::Register("top-messages", &TopMessageContentValidator::Check);

}  // namespace

void TopMessageContentValidator::Check(const ContentSet& content, std::vector<ContentError>& errors) {
    CheckTopMessages(content, errors);
}

// Works out how wide the top text is by following UIRoot's m_TopText reference down the template.
// Both the Canvas and the UIRoot component must sit on the template's top object. On failure the
// result is empty, field names the place in the template and error gives the reason.
std::optional<TopMessageContentValidator::Strip> TopMessageContentValidator::ReadStrip(const Json& uiRoot,
                                                                                       std::string& field,
                                                                                       std::string& error) {
    std::size_t index = 0;
    const Json* canvas = uiRoot.is_object() ? FindComponent(uiRoot, "Canvas", index) : nullptr;
    const Json* resolution = canvas ? ComponentField(*canvas, "m_ReferenceResolution") : nullptr;
    if (!resolution || !resolution->is_array() || resolution->empty() || !(*resolution)[0].is_number()) {
        field = canvas ? "components[" + std::to_string(index) + "].m_ReferenceResolution" : "components";
        error = "the top-message check needs the canvas's reference resolution";
        return std::nullopt;
    }
    const Json* root = FindComponent(uiRoot, "UIRoot", index);
    const Json* ref = root ? ComponentField(*root, "m_TopText") : nullptr;
    // Set before the tests, because the later failures (path, Text component, size) leave field as
    // it is and all concern this reference.
    field = "components[" + std::to_string(index) + "].m_TopText";
    if (!ref || !ref->is_string() || ref->get<std::string>().size() < 2 ||
        ref->get<std::string>()[0] != '@') {
        if (!root)
            field = "components";
        error = "the top-message check needs UIRoot's m_TopText as \"@path:Text\"";
        return std::nullopt;
    }

    // Walk the reference's path from the canvas, widening or narrowing by each rectangle.
    const std::string reference = ref->get<std::string>();
    // The view needs the named string above; a view into the temporary that get returns would
    // dangle. With the '@' and the part from the last colon removed, "@Top/Label:Text" leaves
    // "Top/Label".
    std::string_view path = reference;
    path.remove_prefix(1);
    if (const std::size_t colon = path.rfind(':'); colon != std::string_view::npos)
        path = path.substr(0, colon);
    float width = (*resolution)[0].get<float>();
    const Json* node = &uiRoot;
    // Takes one name per pass: "Top/Label" gives "Top", then "Label", and the empty rest ends the
    // loop. An empty path, as from "@:Text", leaves node at the template's top object and width at
    // the reference width.
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Json* next = nullptr;
        if (auto children = node->find("children"); children != node->end() && children->is_array()) {
            for (const Json& child : *children) {
                if (child.is_object() && child.contains("name") && child["name"] == name)
                    next = &child;
            }
        }
        if (!next) {
            error = "m_TopText names \"" + std::string(name) + "\", which the template does not have";
            return std::nullopt;
        }
        node = next;
        // An object without a rectangle gets an empty one, on which the lookups below use their
        // fallbacks.
        const Json rect =
            node->contains("rect") && (*node)["rect"].is_object() ? (*node)["rect"] : Json::object();
        // The anchors take a share of the parent's width, and size is added to it. In a parent
        // 1920 wide, anchors 0 to 1 with size -40 give 1880. A child of that one with no rectangle
        // has both anchors at 0.5 and gets 1880 * 0 + 100 = 100. Each step needs the parent's
        // finished width, so the walk must go from the top down.
        width = width * (VecX(rect, "anchorMax", 0.5f) - VecX(rect, "anchorMin", 0.5f)) +
                VecX(rect, "size", 100.f);
    }
    const Json* text = FindComponent(*node, "Text", index);
    if (!text) {
        error = "m_TopText's object has no Text component";
        return std::nullopt;
    }
    Strip strip;
    strip.textWidth = width;
    strip.fontSize = kTextDefaultFontSize;
    // Only an integer is taken; a size written as 30.0 is a floating-point number to the JSON
    // library and leaves the default in place.
    if (const Json* size = ComponentField(*text, "m_FontSize"); size && size->is_number_integer())
        strip.fontSize = size->get<int>();
    if (const Json* rich = ComponentField(*text, "m_RichText"); rich && rich->is_boolean())
        strip.richText = rich->get<bool>();
    // A negative size can outweigh the parent's share: 100 - 120 gives -20. LineCount needs a
    // positive width to break lines at.
    if (strip.textWidth <= 0.f || strip.fontSize <= 0) {
        error = "the top text is " + std::to_string(strip.textWidth) + " wide at " +
                std::to_string(strip.fontSize) + " px; nothing fits";
        return std::nullopt;
    }
    field.clear();
    return strip;
}

std::size_t TopMessageContentValidator::LineCount(FontChainProbe& fonts, const std::string& text,
                                                  const Strip& strip) {
    // With rich text on, tags are markup and take no room, so they are removed before measuring;
    // with it off they count as ordinary characters.
    const std::vector<char32_t> cps =
        engine::Utf8::Decode(strip.richText ? engine::Text::StripTags(text) : text);
    std::vector<float> advances;
    advances.reserve(cps.size());
    // One advance for each code point, at the same index, since Break gets the two lists side by
    // side. A line feed adds no width, so the fonts are not asked for it.
    for (char32_t cp : cps) advances.push_back(cp == U'\n' ? 0.f : fonts.Advance(cp, strip.fontSize));
    return engine::LineBreak::Break(cps, advances, strip.textWidth).size();
}

// FindTopFields sees only the fields listed here; a new field that holds top-message IDs goes
// unmeasured until it is added.
const std::vector<TopMessageContentValidator::TemplateField>& TopMessageContentValidator::TemplateFields() {
    static const std::vector<TemplateField> fields = {
        {nullptr, "m_FloatingTextId"},          // operations, GetSetItem, UIDETB
        {nullptr, "m_SetFloatingTextId"},       // the maze locks
        {"ComponentFloatingText", "m_TextId"},  // m_TextId elsewhere is a label's own text
        {"UIRootPreview", "m_TopTextID"},
    };
    return fields;
}

// This list is kept by hand. An ID that the code starts to show must be added, or its texts are
// measured only if a bag item or a template uses it too.
const std::vector<std::string>& TopMessageContentValidator::CodeIds() {
    static const std::vector<std::string> ids = {
        "2011",          // Pop1BedDown: the arm is too short
        "2012",          // M1Box
        "2020",          // Pop1MouseHole
        "2045", "2051",  // Mission1: stars not all found / all found
        "2054", "2064",  // Mission4
        "4200", "4201",  // Mission4: the plank before the stone, the cup once the machine is open
        "2069",          // Mission5
        "3500",          // GameManager: the next chapter is coming soon
        "4105",          // Window_Start: a locked chapter pressed in the picker
    };
    return ids;
}
