// See LockHanoiTowerBase.h.
#include "game/locks/LockHanoiTowerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

// Keeps each column as a list of pieces from the bottom up and mirrors it in the scene, where the
// top piece is the container's first child. A finished drag arrives in ChargeMove, which finds the
// column under the drop point, moves the piece across, updates which pieces take the pointer and
// lets ChargeCorrect compare the columns with m_Key. OpenInit builds the solved stacks directly
// instead. A piece's place in m_MyKey, its m_ColIndex and its parent object describe the same fact
// and must change together.
KEYHOLE_RECORD(LockHaoiTowerInfo) {
    type.Field("m_VerticalLayout", &LockHaoiTowerInfo::m_VerticalLayout);
    type.Field("m_Key", &LockHaoiTowerInfo::m_Key);
    type.Field("m_MyKey", &LockHaoiTowerInfo::m_MyKey);
}

KEYHOLE_REGISTER(LockHanoiTowerBase) {
    type.Base<LockBase>();
    type.Field("m_Infos", &LockHanoiTowerBase::m_Infos);
    type.Field("m_Parts", &LockHanoiTowerBase::m_Parts);
    type.ReadOnly("m_Columns", &LockHanoiTowerBase::Columns);
}

// Acts on the image of the piece's own object; a null piece or one without an image is left alone.
void LockHanoiTowerBase::SetClickable(HanoiTowerPart* part, bool value) {
    if (!part)
        return;
    if (auto* image = part->Owner().GetComponent<engine::Image>())
        image->SetRaycastTarget(value);
}

std::string LockHanoiTowerBase::Columns() const {
    std::string text;
    for (std::size_t c = 0; c < m_Infos.size(); ++c) {
        if (c)
            text += "|";
        for (std::size_t k = 0; k < m_Infos[c].m_MyKey.size(); ++k) {
            const HanoiTowerPart* part = m_Infos[c].m_MyKey[k].Get();
            // A reference without a piece prints as -1, so the text still has one entry for each
            // place in the column.
            text += (k ? " " : "") + std::to_string(part ? part->m_Key : -1);
        }
    }
    return text;
}

void LockHanoiTowerBase::MeasureDropAreas() {
    for (LockHaoiTowerInfo& info : m_Infos) {
        engine::SceneObject* column = info.m_VerticalLayout.Get();
        if (!column)
            continue;
        const engine::Vec2 p = column->Rect().WorldPosition();
        // World corners carry every scale above the column (the popup's pop-in included).
        const auto corners = column->Rect().WorldCorners();
        const float width = std::fabs(corners[2].x - corners[1].x);
        const float height = std::fabs(corners[1].y - corners[0].y);
        // Half sizes, laid out on both sides of the column's position: a column 100 wide and 200
        // tall gets 50 and 150, which makes an area of 100 by 300.
        const engine::Vec2 half{width * 0.5f, height * 0.75f};
        info.m_MinPos = p - half;
        info.m_MaxPos = p + half;
    }
}

void LockHanoiTowerBase::CloseInit() {
    MeasureDropAreas();
    for (LockHaoiTowerInfo& info : m_Infos) {
        for (const auto& part : info.m_MyKey) {
            if (part)
                part->Init();
        }
    }
    LockBase::CloseInit();
}

// Every early return comes before the first change, so a drop that hits no column leaves the piece
// in its old list with its old m_ColIndex and parent.
void LockHanoiTowerBase::ChargeMove(HanoiTowerPart& Item) {
    if (m_LockOpend)
        return;
    const int from = Item.m_ColIndex;
    if (from < 0 || static_cast<std::size_t>(from) >= m_Infos.size())
        return;
    MeasureDropAreas();
    const engine::Vec2 at = Item.Rect().WorldPosition();
    int target = -1;
    // This needs m_Infos in order from left to right, because the loop stops at the first column
    // that begins beyond the drop point. Where areas overlap the later column wins: with 0 to 100
    // and 90 to 190, a drop at 95 goes to the second.
    for (std::size_t c = 0; c < m_Infos.size(); ++c) {
        if (m_Infos[c].m_MinPos.x > at.x)
            break;
        if (m_Infos[c].m_MaxPos.x >= at.x)
            target = static_cast<int>(c);
    }
    if (target < 0)
        return;
    LockHaoiTowerInfo& to = m_Infos[static_cast<std::size_t>(target)];
    if (at.y < to.m_MinPos.y || at.y > to.m_MaxPos.y)
        return;
    std::vector<engine::Ref<HanoiTowerPart>>& old = m_Infos[static_cast<std::size_t>(from)].m_MyKey;
    // The piece is removed before it is added again, so a drop on its own column also works: the
    // piece below is switched on here, then off again once it is covered.
    std::erase_if(old, [&Item](const engine::Ref<HanoiTowerPart>& part) { return part.Get() == &Item; });
    if (!old.empty())
        SetClickable(old.back().Get(), true);
    to.m_MyKey.emplace_back(&Item);
    Item.m_ColIndex = target;
    if (engine::SceneObject* container = to.m_VerticalLayout.Get()) {
        Item.Owner().SetParent(container, false);
        Item.Owner().SetAsFirstSibling();  // the top of the column
    }
    // Only the top piece may be dragged, so the one just covered is switched off. With three
    // pieces in the list that is index 1.
    if (to.m_MyKey.size() > 1)
        SetClickable(to.m_MyKey[to.m_MyKey.size() - 2].Get(), false);
    ChargeCorrect();
}

void LockHanoiTowerBase::ChargeCorrect() {
    if (m_LockOpend)
        return;
    for (const LockHaoiTowerInfo& info : m_Infos) {
        // Comparing the sizes first keeps the index below within both lists. A column that should
        // be empty matches only when it is empty.
        if (info.m_MyKey.size() != info.m_Key.size())
            return;
        for (std::size_t k = 0; k < info.m_Key.size(); ++k) {
            const HanoiTowerPart* part = info.m_MyKey[k].Get();
            if (!part || part->m_Key != info.m_Key[k])
                return;
        }
    }
    LockOpen();
}

void LockHanoiTowerBase::LockOpen() {
    if (m_LockOpend)
        return;
    // Nothing here restacks the pieces: after a skip they are switched off where they stand, and
    // only OpenInit puts them in m_Key order.
    for (const auto& part : m_Parts) SetClickable(part.Get(), false);
    LockBase::LockOpen();
}

void LockHanoiTowerBase::OpenInit() {
    for (const auto& part : m_Parts) {
        if (part) {
            part->Init();
            // Comes after Init, so the piece ends switched off whatever Init has set.
            SetClickable(part.Get(), false);
        }
    }
    for (std::size_t c = 0; c < m_Infos.size(); ++c) {
        LockHaoiTowerInfo& info = m_Infos[c];
        info.m_MyKey.clear();
        // Each key is used as an index into m_Parts, which is why CheckData insists that entry p
        // has m_Key p. For {2, 1, 0} piece 2 is placed first and 0 last, so the children run 0, 1,
        // 2 from the top.
        for (int key : info.m_Key) {
            if (key < 0 || static_cast<std::size_t>(key) >= m_Parts.size() ||
                !m_Parts[static_cast<std::size_t>(key)])
                continue;
            HanoiTowerPart* part = m_Parts[static_cast<std::size_t>(key)].Get();
            info.m_MyKey.emplace_back(part);
            part->m_ColIndex = static_cast<int>(c);
            if (engine::SceneObject* container = info.m_VerticalLayout.Get()) {
                part->Owner().SetParent(container, false);
                // Bottom up, each one first: the bottom piece ends last, drawn lowest.
                part->Owner().SetAsFirstSibling();
            }
        }
    }
    LockBase::OpenInit();
}

void LockHanoiTowerBase::CheckData(std::vector<std::string>& errors,
                                   std::vector<std::string>& warnings) const {
    LockBase::CheckData(errors, warnings);
    std::size_t keys = 0;
    std::size_t start = 0;
    // Counts how often each piece occurs in the solved columns. The error is raised when a count
    // reaches exactly 2, so a piece listed three times is still reported once.
    std::vector<int> used(m_Parts.size(), 0);
    for (std::size_t p = 0; p < m_Parts.size(); ++p) {
        if (!m_Parts[p])
            errors.push_back("m_Parts[" + std::to_string(p) + "] names no HanoiTowerPart");
        else if (m_Parts[p]->m_Key != static_cast<int>(p))
            errors.push_back("m_Parts[" + std::to_string(p) + "].m_Key is " +
                             std::to_string(m_Parts[p]->m_Key) +
                             ": each piece's key is its index in m_Parts");
    }
    for (std::size_t c = 0; c < m_Infos.size(); ++c) {
        const LockHaoiTowerInfo& info = m_Infos[c];
        const std::string column = "m_Infos[" + std::to_string(c) + "]";
        if (!info.m_VerticalLayout)
            errors.push_back(column + ".m_VerticalLayout names no object");
        keys += info.m_Key.size();
        start += info.m_MyKey.size();
        for (int key : info.m_Key) {
            if (key < 0 || static_cast<std::size_t>(key) >= m_Parts.size())
                errors.push_back(column + ".m_Key holds " + std::to_string(key) + ", not a piece of m_Parts");
            else if (++used[static_cast<std::size_t>(key)] == 2)
                errors.push_back("piece " + std::to_string(key) + " is in the solved columns twice");
        }
        // ChargeMove takes a dragged piece out of the column that m_ColIndex names. With a wrong
        // start value it would search the wrong list and leave the piece in two columns.
        for (std::size_t k = 0; k < info.m_MyKey.size(); ++k) {
            const HanoiTowerPart* part = info.m_MyKey[k].Get();
            if (!part)
                errors.push_back(column + ".m_MyKey[" + std::to_string(k) + "] names no HanoiTowerPart");
            else if (part->m_ColIndex != static_cast<int>(c))
                errors.push_back(column + ".m_MyKey[" + std::to_string(k) + "] (" + part->Owner().Name() +
                                 ") has m_ColIndex " + std::to_string(part->m_ColIndex));
        }
    }
    // With each key in range and none repeated, an equal total means that every piece has exactly
    // one place in the solution.
    if (keys != m_Parts.size())
        errors.push_back("the m_Key of the columns hold " + std::to_string(keys) +
                         " pieces but m_Parts has " + std::to_string(m_Parts.size()));
    if (start != m_Parts.size())
        errors.push_back("the m_MyKey of the columns hold " + std::to_string(start) +
                         " pieces but m_Parts has " + std::to_string(m_Parts.size()));
}
