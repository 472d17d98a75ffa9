// The text-fit check; see TextFitContentValidator.h. Registered as "text-fit".
#include "game/ui/TextFitContentValidator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/assets/ContentValidators.h"
#include "engine/platform/Log.h"
#include "engine/reflect/TemplateValidator.h"
#include "engine/render/FontAsset.h"
#include "engine/render/FontLibrary.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "game/data/ChapterTable.h"
#include "game/i18n/LanguageCode.h"
#include "game/i18n/LanguageText.h"
#include "game/i18n/TextContentValidator.h"
#include "game/ui/LanguageLabel.h"

namespace {

using engine::ContentEntry;
using engine::ContentError;
using engine::ContentSet;
using Json = nlohmann::json;

constexpr engine::Vec2 kDefaultCanvas{1136.f, 640.f};  // engine::Canvas's own default
// This marker and the two others ending in ":*" stand in an ID list for a whole set of texts.
// Measure compares them before it looks an ID up in byId, so they must not equal a real text ID.
constexpr const char* kAllChatLines = "chat:*";
// Measured in a slightly narrower box than the rectangle: glyph widths round differently at
// the pixel sizes other screens draw at, and a text that fits only exactly here may not there.
constexpr float kScaleSlack = 0.97f;
constexpr const char* kAllHintCaptions = "tip:*";
constexpr const char* kAllChapterNames = "chapter:*";  // every NameTextId of the chapter table

// A text in each language, index = language code.
using Row = std::array<std::string, LanguageCode::Last + 1>;

// What Measure expands a target's IDs from. Chat lines are in byId too, and chatIds only remembers
// which ones they are, in table order. Captions carry their rows themselves because they are not
// looked up by text ID.
struct Texts {
    std::map<std::string, Row> byId;
    std::vector<std::string> chatIds;
    std::vector<std::pair<std::string, Row>> captions;  // by hint ID
};

// Adds one table's rows to byId. Measure calls it for LanguageText first and ChatTexts second, so
// an ID found in both keeps the chat table's row.
void ReadTable(const ContentEntry* entry, Texts& texts, bool chat) {
    if (!entry || !entry->hasJson || !entry->json.is_object() || !entry->json.contains("Infos") ||
        !entry->json["Infos"].is_array())
        return;  // the text check reports broken tables
    for (const Json& info : entry->json["Infos"]) {
        // Cell 0 must be the text ID as a string. A row without it is passed over alone, and the
        // rows after it are still read.
        if (!info.is_object() || !info.contains("Texts") || !info["Texts"].is_array() ||
            info["Texts"].empty() || !info["Texts"][0].is_string())
            continue;
        const Json& cells = info["Texts"];
        Row row;
        // The language code is also the cell's index. A row shorter than the last code leaves the
        // remaining languages empty, and Measure skips empty texts, so a missing translation gives
        // no layout and no error here.
        for (int c = LanguageCode::First; c <= LanguageCode::Last && c < static_cast<int>(cells.size()); ++c)
            row[static_cast<std::size_t>(c)] =
                cells[static_cast<std::size_t>(c)].is_string() ? cells[c].get<std::string>() : "";
        const std::string id = cells[0].get<std::string>();
        texts.byId[id] = row;
        if (chat)
            texts.chatIds.push_back(id);
    }
}

// Hint captions by language as the hint window picks them; a language without its column
// shows the English caption.
void ReadCaptions(const ContentEntry* entry, Texts& texts) {
    // Without a usable table captions stays empty, and the "tip:*" marker then expands to nothing.
    if (!entry || !entry->hasJson || !entry->json.is_object() || !entry->json.contains("tipsword") ||
        !entry->json["tipsword"].is_array())
        return;
    // Indexed by language code, so the order of the columns must follow LanguageCode; a new
    // language needs its column added here.
    static const std::array<const char*, LanguageCode::Last + 1> kColumns = {
        "", "TextCN", "TextEN", "TextDE", "TextRU", "TextFR", "TextJP", "TextKO"};
    for (const Json& word : entry->json["tipsword"]) {
        if (!word.is_object())
            continue;
        Row row;
        for (int c = LanguageCode::First; c <= LanguageCode::Last; ++c) {
            auto it = word.find(kColumns[static_cast<std::size_t>(c)]);
            // The English caption stands in only when the column is absent. A column that is there
            // but holds no string gives an empty text, which is not measured.
            if (it == word.end())
                it = word.find("TextEN");
            row[static_cast<std::size_t>(c)] =
                it != word.end() && it->is_string() ? it->get<std::string>() : "";
        }
        texts.captions.emplace_back("hint " + word.value("ID", std::string("?")), row);
    }
}

// Takes the resolution from the first Canvas component of UIRoot that holds a pair of numbers.
// Stretched rectangles get their size from it, so it decides how much room many texts have.
engine::Vec2 CanvasSize(const ContentSet& content) {
    const ContentEntry* root = content.Find("prefabs", "UIRoot");
    if (!root || !root->hasJson || !root->json.is_object() || !root->json.contains("components"))
        return kDefaultCanvas;
    for (const Json& c : root->json["components"]) {
        if (!c.is_object() || c.value("type", "") != "Canvas")
            continue;
        // A Canvas without a valid pair does not end the search; the default is used only after
        // the last component.
        const auto it = c.find("m_ReferenceResolution");
        if (it != c.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
            (*it)[1].is_number())
            return {(*it)[0].get<float>(), (*it)[1].get<float>()};
    }
    return kDefaultCanvas;
}

// The chain's fonts from the content, so measuring here and drawing in the game agree.
bool UseContentFonts(const ContentSet& content) {
    // Keeps the order of FontChain() and leaves out fonts the content lacks. One font found is
    // enough to go on; the result is false only when there is none.
    std::vector<std::shared_ptr<engine::FontAsset>> chain;
    for (const std::string& name : TextContentValidator::FontChain()) {
        if (const ContentEntry* e = content.Find("others", name, engine::AssetKind::Font))
            chain.push_back(std::make_shared<engine::FontAsset>(name, e->bytes));
    }
    if (chain.empty())
        return false;
    // Stays null when the content has no bold font, and that alone does not stop the measuring.
    std::shared_ptr<engine::FontAsset> bold;
    if (const ContentEntry* e = content.Find("others", "DejaVuSans-Bold", engine::AssetKind::Font))
        bold = std::make_shared<engine::FontAsset>("DejaVuSans-Bold", e->bytes);
    engine::FontLibrary::UseFonts(std::move(chain), std::move(bold));
    return true;
}

// Walks up from the object and puts each parent's name in front, stopping before the root. A text
// on "Name" under "Box" under the root gives "Box/Name"; the root itself gives an empty path.
std::string PathBelow(const engine::SceneObject& object, const engine::SceneObject& root) {
    std::string path;
    for (const engine::SceneObject* o = &object; o && o != &root; o = o->Parent())
        path = path.empty() ? o->Name() : o->Name() + "/" + path;
    return path;
}

// One Text with every ID it may show, whether from a label on its object or from the CodeTexts
// table. The IDs are alternatives: each is measured alone in the same rectangle.
struct Target {
    engine::Text* text = nullptr;
    std::vector<std::string> ids;
};

// Texts code fills, found through the template file's own components (nested templates are
// checked in their own files).
void FindCodeTargets(const Json& node, const std::string& path, engine::SceneObject& root,
                     std::map<engine::Text*, Target>& targets) {
    if (!node.is_object() || node.contains("template"))
        return;
    // The JSON is walked rather than the built tree because the references are read here as the
    // strings the template holds; the tree in root then turns them into objects.
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const Json& comp : *comps) {
            if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string())
                continue;
            // No break after a match: a component such as Window_Setting has a row for each of its
            // texts, and each row must be tried.
            for (const auto& ct : TextFitContentValidator::CodeTexts()) {
                if (comp["type"] != ct.component)
                    continue;
                engine::SceneObject* at = nullptr;
                // A row with a field names a reference held by the component; a row without one
                // gives a child path below the component's own object.
                if (ct.field) {
                    const auto it = comp.find(ct.field);
                    if (it == comp.end() || !it->is_string())
                        continue;
                    // A reference has the form "@path:Type". Anything not starting with "@" is
                    // passed over.
                    std::string ref = it->get<std::string>();
                    if (ref.empty() || ref[0] != '@')
                        continue;
                    // Cuts the "@" and the type after the last colon: in "@Box/Title:Text" the
                    // colon is at 10, so 9 characters from index 1 give "Box/Title". Without a
                    // colon all after "@" is the path, and "@:Text" leaves it empty, which means
                    // the root.
                    ref = ref.substr(
                        1, ref.rfind(':') == std::string::npos ? std::string::npos : ref.rfind(':') - 1);
                    at = ref.empty() ? &root : root.Find(ref);
                } else {
                    // path is where the component's node sits below the root, empty for the root
                    // itself, so the child is sought under that object and not in the whole
                    // template.
                    engine::SceneObject* owner = path.empty() ? &root : root.Find(path);
                    at = owner ? owner->Find(ct.child) : nullptr;
                }
                engine::Text* text = at ? at->GetComponent<engine::Text>() : nullptr;
                if (!text)
                    continue;  // the template check reports broken references
                // Creates the entry or adds to the one FindLabelTargets made, so a text with both
                // a label and a table row is measured with the IDs of both.
                Target& t = targets[text];
                t.text = text;
                t.ids.insert(t.ids.end(), ct.ids.begin(), ct.ids.end());
            }
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const Json& child : *children) {
            // The path is only of use if these names agree with those in the built tree. A child
            // that is no object gets an empty name and is dropped at the start of the next call.
            const std::string name = child.is_object() ? child.value("name", std::string("Object")) : "";
            FindCodeTargets(child, path.empty() ? name : path + "/" + name, root, targets);
        }
    }
}

// Collects the texts filled by a label component on the same object, then does the same for each
// child, so hidden parts of a template are covered as well.
void FindLabelTargets(engine::SceneObject& object, std::map<engine::Text*, Target>& targets) {
    if (auto* text = object.GetComponent<engine::Text>()) {
        std::string id;
        // LanguageText goes before LanguageLabel. It is the component that decides, not its key:
        // with an empty m_LanguageKey the label's ID is not used instead.
        if (auto* lt = object.GetComponent<LanguageText>())
            id = lt->m_LanguageKey;
        else if (auto* ll = object.GetComponent<LanguageLabel>())
            id = ll->m_TextId;
        if (!id.empty()) {
            Target& t = targets[text];
            t.text = text;
            t.ids.push_back(id);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) FindLabelTargets(*object.Child(i), targets);
}

// Rounds to one decimal for messages: 12.34 becomes 123.4, then 123, then "12.3". A whole number
// is printed without a decimal, so 5 gives "5".
std::string Units(float v) {
    std::ostringstream out;
    out << std::round(v * 10.f) / 10.f;
    return out.str();
}

// The widest word of `value` at `size`, for how far a cut word stands out.
float WidestWord(engine::Text& text, const std::string& value, int size) {
    // The font size is put back at the end, but the Text is left holding the last word. Measure
    // sets the text anew for each layout, so nothing there relies on the old content.
    const int oldSize = text.GetFontSize();
    text.SetFontSize(size);
    float widest = 0.f;
    // Tags are stripped so that markup adds no width. Words are split at white space only, so a
    // run of characters without spaces counts as one word.
    std::istringstream words(engine::Text::StripTags(value));
    for (std::string word; words >> word;) {
        text.SetText(word);
        widest = std::max(widest, text.PreferredWidth());
    }
    text.SetFontSize(oldSize);
    return widest;
}

// The constant exists for its initializer, which registers the check during static initialization,
// before anyone can run the validators by name.
const bool kRegistered = engine::ContentValidators::Register("text-fit", &TextFitContentValidator::Check);

}  // namespace

// Measure does the work and adds the errors; this method only sums up its results for the log.
// With nothing measured it logs nothing, but errors Measure has added stay in the list.
void TextFitContentValidator::Check(const ContentSet& content, std::vector<ContentError>& errors) {
    const std::vector<Measured> measured = Measure(content, errors);
    if (measured.empty())
        return;
    // Texts per template, for the build log: "Window_Common 9, Window_Store 14, ...".
    std::map<std::string, std::set<std::string>> texts;
    // A set, so a text counts once per place however many languages it was laid out in: one label
    // in three languages is three layouts but one text.
    for (const Measured& m : measured) texts[m.file].insert(m.path + ">" + m.id);
    std::size_t total = 0;
    std::string list;
    for (const auto& [file, shown] : texts) {
        total += shown.size();
        const std::string name = std::filesystem::path(file).stem().string();
        list += (list.empty() ? "" : ", ") + name + " " + std::to_string(shown.size());
    }
    engine::Log::Info("text fit: measured " + std::to_string(measured.size()) + " layouts (" +
                      std::to_string(total) + " texts × " + std::to_string(LanguageCode::Count) +
                      " languages) in " + std::to_string(texts.size()) + " templates: " + list);
}

// Reads the tables, sets up the fonts, then builds and lays out each template and tries its texts
// in each language. Returns a record for every layout tried, including those that fit, while
// errors receives only the failures.
std::vector<TextFitContentValidator::Measured> TextFitContentValidator::Measure(
    const ContentSet& content, std::vector<ContentError>& errors) {
    std::vector<Measured> measured;
    Texts texts;
    ReadTable(content.Find("gamedatas", "LanguageText"), texts, false);
    ReadTable(content.Find("gamedatas", "ChatTexts"), texts, true);
    ReadCaptions(content.Find("gamedatas", "Tipsword"), texts);
    if (texts.byId.empty())
        return measured;
    const std::vector<const ContentEntry*> templates =
        content.Entries("prefabs", engine::AssetKind::Template);
    if (!UseContentFonts(content)) {
        // Missing fonts are an error only if there are templates to check; content without
        // templates passes silently.
        if (!templates.empty())
            errors.push_back(
                {"gamedatas/LanguageText.json", "", "texts cannot be measured: no shipped font"});
        return measured;
    }
    // The sizes opened for measuring are closed when done: the bundler never draws.
    struct CloseFonts {
        // The object is declared only once the fonts are set, so its destructor clears them on any
        // later way out of Measure, after the trees built in the loop are gone.
        ~CloseFonts() { engine::FontLibrary::Clear(); }
    } closeFonts;
    const engine::Vec2 canvas = CanvasSize(content);

    for (const ContentEntry* entry : templates) {
        if (!entry->hasJson || !entry->json.is_object())
            continue;
        std::unique_ptr<engine::SceneObject> tree =
            engine::TemplateValidator::BuildTree(content, entry->name);
        if (!tree)
            continue;
        // The template hangs under a parent of the canvas size, so a root that stretches with its
        // parent gets real measures. Both anchors are at the centre, which makes the size delta
        // the size itself, such as 1136 x 640.
        engine::SceneObject holder("Canvas");
        holder.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        holder.Rect().SetSizeDelta(canvas);
        // The holder takes over the tree, so root and the Text pointers in targets are valid only
        // within this pass of the loop.
        engine::SceneObject* root = holder.AddChild(std::move(tree));
        // Must run after the tree is attached and before any rectangle is read, because the boxes
        // below come from this layout.
        engine::LayoutRebuilder::Rebuild(holder);

        // Keyed by pointer so that labels and code rows for the same Text meet in one entry. The
        // order of the texts, and so of their errors, follows addresses and not the template.
        std::map<engine::Text*, Target> targets;
        FindLabelTargets(*root, targets);
        FindCodeTargets(entry->json, "", *root, targets);

        for (auto& [text, target] : targets) {
            const std::string path = PathBelow(text->Owner(), *root);
            for (const std::string& id : target.ids) {
                // The ID expanded to the texts to try, each with the ID to report. A plain ID
                // gives one entry, a marker as many as its set holds.
                std::vector<std::pair<std::string, Row>> shown;
                if (id == kAllChatLines) {
                    for (const std::string& chat : texts.chatIds) shown.emplace_back(chat, texts.byId[chat]);
                } else if (id == kAllHintCaptions) {
                    shown = texts.captions;
                } else if (id == kAllChapterNames) {
                    // A chapter whose name is not in the text tables is left out, while the others
                    // are still measured.
                    for (const ChapterRow& chapter : ChapterTable::Rows())
                        if (auto it = texts.byId.find(chapter.NameTextId); it != texts.byId.end())
                            shown.emplace_back(chapter.NameTextId, it->second);
                } else if (!id.empty() && id[0] == '=') {
                    // A leading "=" marks a literal that needs no translation: "=x99" puts "x99"
                    // into each language's slot and is reported under that same text.
                    Row row;
                    row.fill(id.substr(1));
                    shown.emplace_back(id.substr(1), row);
                } else if (auto it = texts.byId.find(id); it != texts.byId.end()) {
                    shown.emplace_back(id, it->second);
                } else {
                    continue;  // the text check reports unknown IDs
                }
                for (const auto& [shownId, row] : shown) {
                    for (int lang = LanguageCode::First; lang <= LanguageCode::Last; ++lang) {
                        const std::string value = FillPlaceholders(row[static_cast<std::size_t>(lang)]);
                        if (value.empty())
                            continue;
                        // The text must be set before FitIn, which works on what the Text holds at
                        // that moment.
                        text->SetText(value);
                        const engine::Vec2 box = text->Rect().Size();
                        // Only the width is narrowed: a 200 x 40 rectangle is tried as 194 x 40.
                        const engine::Text::Fit fit = text->FitIn({box.x * kScaleSlack, box.y});
                        // Recorded before the result is looked at, so callers also get the font
                        // size and line count of texts that fit.
                        measured.push_back(
                            {entry->file, path, shownId, lang, fit.fontSize, fit.lines.size(), fit.fits});
                        if (fit.fits)
                            continue;
                        // A cut word and a too wide text are alternatives, with the cut word
                        // first; the height is a separate complaint that can follow either.
                        std::string why;
                        if (fit.cutsWord)
                            why = "cuts a word " + Units(WidestWord(*text, value, fit.fontSize) - box.x) +
                                  " units wider than the rectangle";
                        else if (fit.size.x > box.x + 0.5f)
                            why = "is " + Units(fit.size.x - box.x) + " units too wide";
                        // Height is mentioned only for several lines and past half a unit, which
                        // allows for rounding. Joined to a cut word it reads "cuts a word 4 units
                        // wider than the rectangle, and takes 3 lines, 12.5 units too high".
                        if (fit.lines.size() > 1 && fit.size.y > box.y + 0.5f)
                            why += std::string(why.empty() ? "" : ", and ") + "takes " +
                                   std::to_string(fit.lines.size()) + " lines, " + Units(fit.size.y - box.y) +
                                   " units too high";
                        // Uses shownId and not the marker, so a failing chat line is named by its
                        // own ID. The value is quoted with its placeholders filled in, as it was
                        // measured.
                        errors.push_back({entry->file, path + ":Text",
                                          "text \"" + shownId + "\" in " + LanguageCode::Name(lang) + " (\"" +
                                              value + "\") " + why + " for its " + Units(box.x) + " x " +
                                              Units(box.y) + " rectangle at " + std::to_string(fit.fontSize) +
                                              " px"});
                    }
                }
            }
        }
    }
    return measured;
}

std::string TextFitContentValidator::FillPlaceholders(std::string text) {
    // Each mark gets a long value it may be replaced with in the game, so the layout is tried near
    // its worst case. A mark not listed here stays in the text and is measured as written.
    static const std::array<std::pair<const char*, const char*>, 6> kWidest = {{
        {"[num]", "999999"},      // gold amounts
        {"[consume]", "999999"},  // gold spent
        {"[sec]", "30"},          // a video's countdown
        {"[coins]", "999999"},    // gold bought, on the stand-in payment sheet
        {"[price]", "648"},       // the dearest product's price
        {"[name]", "300金币"},    // a product's (Chinese) store name
    }};
    for (const auto& [mark, value] : kWidest) {
        // The search goes on from where the value was put in, so each repeat is replaced:
        // "[num]/[num]" becomes "999999/999999". A value must not contain its own mark, or the
        // loop would not end.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, std::string(mark).size(), value);
    }
    return text;
}

// Lists the texts that code sets and no label names. A row gives the component type, then either a
// field or a child path with the other null, then the IDs it may show. FindCodeTargets uses the
// child path whenever the field is null, so one of them must be set. When code begins to show
// another ID in one of these texts, its row has to grow too.
const std::vector<TextFitContentValidator::CodeText>& TextFitContentValidator::CodeTexts() {
    // Built on the first call and kept, so the returned reference stays valid. Several IDs in a
    // row are tried one by one: m_TextSpeedText must have room for each of "4501" to "4504".
    static const std::vector<CodeText> texts = {
        {"Window_Setting", "m_TitleText", nullptr, {"101"}},
        {"Window_Setting", "m_LanguageTitleText", nullptr, {"119"}},
        {"Window_Setting", "m_SoundTitleText", nullptr, {"120"}},
        {"Window_Setting", "m_LanguageText", nullptr, {"100"}},
        {"Window_Setting", "m_TextSpeedTitleText", nullptr, {"4500"}},
        {"Window_Setting", "m_TextSpeedText", nullptr, {"4501", "4502", "4503", "4504"}},
        {"Window_Setting", "m_HighlightTitleText", nullptr, {"4505"}},
        {"Window_Setting", "m_HighlightText", nullptr, {"4506", "4507"}},
        {"Window_Setting", "m_FullscreenTitleText", nullptr, {"4508"}},
        {"Window_Setting", "m_FullscreenText", nullptr, {"4506", "4507"}},
        {"EndCard", "m_TitleText", nullptr, {"4510"}},
        {"EndCard", "m_CreditsText", nullptr, {"4511", "4512", "4513", "4514", "4515"}},
        {"Window_Start", "m_CompletedMark", nullptr, {"4520"}},
        {"Window_Common", "m_MissionNameText", nullptr, {kAllChapterNames}},
        {"Window_Common", "m_SkipText", nullptr, {"208"}},
        {"Window_Common", "m_TotalGold", nullptr, {"=999999"}},
        {"Window_Common", "m_SkipNumText", nullptr, {"=x99"}},
        {"Window_Store", "m_TitleText", nullptr, {"121"}},
        {"Window_Store", "m_FreeGoldText", nullptr, {"205"}},
        {"Window_Store", "m_AppraiseText", nullptr, {"209"}},
        {"Window_Store", "m_GoldText", nullptr, {"=999999"}},
        {"StoreItem", nullptr, "TitleText", {"204"}},
        {"StoreItem", nullptr, "TimeText", {"=23:59:59"}},
        {"StoreItem", nullptr, "Price/MoneyText", {"4001"}},  // a price in the currency's form
        {"Window_CW", "m_CWTitleText", nullptr, {"104", "112", "114"}},
        {"Window_CW",
         "m_CWContent",
         nullptr,
         {"105", "106", "107", "108", "109", "110", "111", "113", "115", "118", "122", "3301"}},
        {"Window_CW", "m_CWOKText", nullptr, {"202", "206"}},
        {"Window_CW", "m_CWYesText", nullptr, {"202", "208"}},
        {"Window_CW", "m_CWNoText", nullptr, {"203"}},
        {"Window_Aprise", "m_ApriseText", nullptr, {"209"}},
        {"Window_Aprise", "m_CancelText", nullptr, {"203"}},
        {"Window_Aprise", "m_ContentText", nullptr, {"2049"}},
        {"Window_AlreadyBuyTip", "m_TitleText", nullptr, {"126"}},
        {"Window_AlreadyBuyTip", "m_TotalGoldText", nullptr, {"=999999"}},
        {"Window_AlreadyBuyTip", "m_TipText", nullptr, {kAllHintCaptions}},
        {"Window_AlreadyBuyTip", "firstCcontentText", nullptr, {"105"}},
        {"Window_AlreadyBuyTip", "m_firstBuyBtnText", nullptr, {"=99"}},  // a hint's price
        {"Window_AlreadyBuyTip", "m_NextTipGold", nullptr, {"=99"}},
        {"Window_FirstBuy", "m_TitleText", nullptr, {"3452"}},
        {"Window_FirstBuy", "m_ContentText", nullptr, {"3453"}},
        {"Window_FirstBuy", "m_BuyText", nullptr, {"3454"}},
        {"Window_FirstBuy", "m_PriceText", nullptr, {"4001"}},
        {"Window_Start", "m_MissionName", nullptr, {kAllChapterNames}},
        {"Window_Chat", "m_ContentText", nullptr, {kAllChatLines}},
        {"Window_Chat", nullptr, "Box/NamePlate0/Name", {"1082", "1083", "1084"}},
        {"Window_Chat", nullptr, "Box/NamePlate1/Name", {"1082", "1083", "1084"}},
        {"ChannelSdkSandboxPanel", "m_PayDetail", nullptr, {"3263"}},
        {"ChannelSdkSandboxPanel", "m_VideoCountdown", nullptr, {"3264"}},
        {"PrivacyDialog", "m_Title", nullptr, {"3267"}},
        {"PrivacyDialog", "m_Content", nullptr, {"3268"}},
        {"PrivacyDialog", "m_Accept", nullptr, {"3271"}},
        {"PrivacyDialog", "m_Link1", nullptr, {"3269", "3270"}},
        {"PrivacyDialog", "m_Link2", nullptr, {"3269", "3270"}},
    };
    return texts;
}
