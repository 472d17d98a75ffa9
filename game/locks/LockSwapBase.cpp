// See LockSwapBase.h.
#include "game/locks/LockSwapBase.h"

#include <utility>

#include "game/locks/LockChecks.h"
#include "game/locks/LockColors.h"
#include "game/ui/Extension.h"

// Works directly on the digits in m_MyKey, with m_NowSelect carrying the first click of a pair
// over to the second. A completed pair swaps two values, refreshes their texts, drops the
// selection and compares the joined digits with the accepted keys. LockOpen and OpenInit both
// remove the texts, one by fading and the other at once.
KEYHOLE_REGISTER(LockSwapBase) {
    type.Base<LockBase>();
    type.Field("m_Keys", &LockSwapBase::m_Keys);
    // Registered as a writable field because the template supplies the starting digits.
    type.Field("m_MyKey", &LockSwapBase::m_MyKey);
    type.Field("m_Texts", &LockSwapBase::m_Texts);
    type.Field("m_NowSelect", &LockSwapBase::m_NowSelect);
}

void LockSwapBase::Btn_TriggerClick(int index) {
    if (!ClickUsable(index))
        return;
    // Any value that is not a valid position counts as no selection, so a bad template value
    // cannot be used as an index below.
    if (m_NowSelect < 0 || static_cast<std::size_t>(m_NowSelect) >= m_MyKey.size()) {
        m_NowSelect = index;
        if (engine::Image* trigger = Trigger(static_cast<std::size_t>(index)))
            trigger->SetColor(LockColors::kGrey);
        return;
    }
    const auto a = static_cast<std::size_t>(m_NowSelect);
    const auto b = static_cast<std::size_t>(index);
    // Clicking the selected position again makes a equal to b: the swap changes nothing, and the
    // click simply clears the selection.
    std::swap(m_MyKey[a], m_MyKey[b]);
    for (std::size_t i : {a, b}) {
        if (engine::Text* text = m_Texts[i].Get())
            text->SetText(std::to_string(m_MyKey[i]));
    }
    if (engine::Image* trigger = Trigger(a))
        trigger->SetColor(LockColors::kWhite);
    // Cleared before the key test, so no selection is left over when LockOpen runs.
    m_NowSelect = -1;
    const std::string now = Arrangement();
    for (const std::string& key : m_Keys) {
        if (key == now) {
            LockOpen();
            break;
        }
    }
}

// Joins the values without separators, so {1, 2, 3, 4} gives "1234". This is unique only while
// each value is a single digit.
std::string LockSwapBase::Arrangement() const {
    std::string text;
    for (int value : m_MyKey) text += std::to_string(value);
    return text;
}

void LockSwapBase::OpenInit() {
    LockBase::OpenInit();
    for (const auto& text : m_Texts) {
        if (text)
            Extension::InVisiable(*text);
    }
}

// The guard comes before the base call, so calling this on an already open lock does not start the
// fade again.
void LockSwapBase::LockOpen() {
    if (m_LockOpend)
        return;
    LockBase::LockOpen();
    for (const auto& text : m_Texts) {
        if (text)
            Extension::Hide(*text);
    }
}

void LockSwapBase::CheckData(std::vector<std::string>& errors, std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    LockChecks::SameLength(errors, "m_MyKey", m_MyKey.size(), "m_Triggers", m_Triggers.size());
    LockChecks::SameLength(errors, "m_MyKey", m_MyKey.size(), "m_Texts", m_Texts.size());
    for (std::size_t i = 0; i < m_MyKey.size(); ++i) {
        // With larger values, {1, 23} and {12, 3} would both read "123".
        if (m_MyKey[i] < 0 || m_MyKey[i] > 9)
            errors.push_back("m_MyKey[" + std::to_string(i) + "] is " + std::to_string(m_MyKey[i]) +
                             ": swap values are single digits, or the arrangement text would be ambiguous");
    }
    // A click rewrites only the two swapped texts, so a wrong starting text would stay on screen
    // until its position is swapped.
    for (std::size_t i = 0; i < m_MyKey.size() && i < m_Texts.size(); ++i) {
        const engine::Text* text = m_Texts[i].Get();
        if (text && text->GetText() != std::to_string(m_MyKey[i]))
            errors.push_back("m_Texts[" + std::to_string(i) + "] shows \"" + text->GetText() +
                             "\" but m_MyKey[" + std::to_string(i) + "] is " + std::to_string(m_MyKey[i]));
    }
    if (m_Keys.empty())
        errors.push_back("m_Keys is empty: the lock could never open");
    for (std::size_t k = 0; k < m_Keys.size(); ++k) {
        // An arrangement has one digit per position, so a key of another length or with other
        // characters could not match.
        if (m_Keys[k].size() != m_MyKey.size() ||
            m_Keys[k].find_first_not_of("0123456789") != std::string::npos)
            errors.push_back("m_Keys[" + std::to_string(k) + "] \"" + m_Keys[k] + "\" is not " +
                             std::to_string(m_MyKey.size()) + " digits, one per position");
    }
}
