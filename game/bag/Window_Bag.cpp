// See Window_Bag.h.
#include "game/bag/Window_Bag.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/ObjectTweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/audio/SoundManager.h"
#include "game/core/CoroutineManager.h"
#include "game/data/GameDataManager.h"
#include "game/ui/UIRoot.h"

// Keeps the bag's items in a column of pooled slots and runs selecting, enlarging, combining and
// splitting them. Init makes the starting slots and ResetBagInfo fills them from the saved names;
// later pickups go through GetItem and losses through RemoveItem, which also update the saved bag
// data. SelectItem decides what a click opens, using m_SelectedItem for the current slot and
// m_LastItemSelect for the slot whose enlarged picture waits for a partner. Btn_BigIconClick turns
// that pair, or a single splittable item, into the results of a table row. Slots are emptied and
// reused rather than destroyed, so code that empties one must sort the column afterwards.
KEYHOLE_RECORD(CSInfo) {
    type.Field("m_Part1Name", &CSInfo::m_Part1Name);
    type.Field("m_Destroy1", &CSInfo::m_Destroy1);
    type.Field("m_Part2Name", &CSInfo::m_Part2Name);
    type.Field("m_Destroy2", &CSInfo::m_Destroy2);
    type.Field("m_CombiName", &CSInfo::m_CombiName);
}

KEYHOLE_REGISTER(Window_Bag) {
    type.Base<WindowBase>();
    type.Field("m_CombiInfos", &Window_Bag::m_CombiInfos);
    type.Field("m_SplitInfos", &Window_Bag::m_SplitInfos);
    type.Field("m_CSBg", &Window_Bag::m_CSBg);
    type.Field("m_CSIcon", &Window_Bag::m_CSIcon);
    type.Field("m_ScroolRect", &Window_Bag::m_ScroolRect);
    type.Field("m_VerticalTrans", &Window_Bag::m_VerticalTrans);
    type.Field("m_BagItemPrefab", &Window_Bag::m_BagItemPrefab);
    type.Method("Btn_BigIconClick", &Window_Bag::Btn_BigIconClick);
    type.Method("Btn_CloseBig", &Window_Bag::Btn_CloseBig);
}

namespace {
using engine::Log;

// Goes through Existing, so a click or pickup does not create the sound manager; without one the
// effect is skipped.
void PlayEffect(SoundName name) {
    if (SoundManager* sound = SoundManager::Existing())
        sound->PlayEffect(name);
}

// The slot must not be empty: the optional is dereferenced unchecked. The reference points into
// the slot's own info, so read it before the slot is cleared or refilled.
const std::string& NameOf(const BagItem& item) {
    return item.Info()->m_ItemName;
}
}  // namespace

// ---- set-up ----

void Window_Bag::Init(WindowName Name) {
    WindowBase::Init(Name);
    for (int i = 0; i < ItemCount; ++i) AddItem();
    float height = 0.f;
    if (!m_ItemList.empty() && m_ItemList.front())
        height = m_ItemList.front()->Owner().Rect().Size().y;
    float spacing = 0.f;
    if (m_VerticalTrans) {
        if (auto* column = m_VerticalTrans->GetComponent<engine::VerticalLayoutGroup>())
            spacing = column->m_Spacing;
    }
    // One row step, cut to a whole number: a slot 100 high with spacing 10.5 gives 110. It must be
    // set before ResetBagInfo, whose scroll multiplies by it.
    m_ItemSpacing = static_cast<int>(height + spacing);
    ResetBagInfo();
}

// Makes one empty slot at the end of the column. Init calls it for the starting slots and GetItem
// when no free slot is left; null means nothing was added to m_ItemList.
BagItem* Window_Bag::AddItem() {
    const engine::Template* slot = m_BagItemPrefab.Get();
    if (!slot || !m_VerticalTrans) {
        Log::Error("bag window: no slot template \"" + m_BagItemPrefab.Text() + "\" or no slot column");
        return nullptr;
    }
    engine::SceneObject* made = slot->Instantiate(m_VerticalTrans.Get());
    BagItem* item = made ? made->GetComponent<BagItem>() : nullptr;
    if (!item) {
        Log::Error("bag window: the slot template has no BagItem");
        // The instance is already a child of the column, so it would stay there as a stray row.
        if (made)
            engine::SceneObject::Destroy(made);
        return nullptr;
    }
    item->Init(*this);
    item->Clear();
    m_ItemList.emplace_back(item);
    return item;
}

// ---- queries ----

bool Window_Bag::IsSelect(const std::string& name) const {
    const BagItem* selected = m_SelectedItem.Get();
    return selected && !selected->IsEmpty() && NameOf(*selected) == name;
}

// Finds the first slot in m_ItemList order holding that name, so with duplicates the later ones
// are not reached. `item` is set to null when there is none.
bool Window_Bag::GetItem(const std::string& name, BagItem*& item) const {
    for (const auto& ref : m_ItemList) {
        if (BagItem* slot = ref.Get(); slot && !slot->IsEmpty() && NameOf(*slot) == name) {
            item = slot;
            return true;
        }
    }
    item = nullptr;
    return false;
}

bool Window_Bag::HasItem(const std::string& name) const {
    BagItem* item = nullptr;
    return GetItem(name, item);
}

bool Window_Bag::IsBigOpen() const {
    return m_CSIcon && m_CSIcon->Enabled();
}

// Walks the column's children rather than m_ItemList, because Sort changes the sibling order and
// leaves the list as it was. The names therefore come out in display order.
std::vector<std::string> Window_Bag::ShownNames() const {
    std::vector<std::string> names;
    if (!m_VerticalTrans)
        return names;
    for (std::size_t i = 0; i < m_VerticalTrans->ChildCount(); ++i) {
        const BagItem* slot = m_VerticalTrans->Child(i)->GetComponent<BagItem>();
        if (slot && !slot->IsEmpty())
            names.push_back(NameOf(*slot));
    }
    return names;
}

// ---- items in and out ----

BagItem* Window_Bag::GetItemByName(const std::string& name, bool Floating, bool SaveData) {
    std::optional<ItemInfo> info = GameDataManager::GetItemInfo(name);
    if (!info) {
        Log::Warning("bag: item \"" + name + "\" is not in the item table; skipped");
        return nullptr;
    }
    return GetItem(*info, Floating, SaveData);
}

BagItem* Window_Bag::GetItemFrom(const std::string& name, const engine::SceneObject& from, bool SaveData) {
    // FloatingImage reads this as the starting point of the flight.
    m_PointerPosition = from.Rect().WorldPosition();
    return GetItemByName(name, true, SaveData);
}

// Puts an item into a free slot, growing the pool if needed. Saving comes first and does not
// depend on finding a slot. Pass SaveData false for names that come from the saved bag, as
// ResetBagInfo does, since they are already recorded there.
BagItem* Window_Bag::GetItem(const ItemInfo& Info, bool Floating, bool SaveData) {
    if (SaveData)
        GameDataManager::SaveGetBagData(Info.m_ItemName);
    m_ItemCount += 1;
    BagItem* slot = nullptr;
    // Visible empty slots first; the window may be closed, so "visible" is the slot's own flag.
    // While the bag is rebuilt slots only fill up, so each search goes on where the last one ended.
    std::size_t i = m_Rebuilding ? m_VisibleFreeHint : 0;
    for (; i < m_ItemList.size(); ++i) {
        if (BagItem* s = m_ItemList[i].Get(); s && s->IsEmpty() && s->Owner().ActiveSelf()) {
            slot = s;
            break;
        }
    }
    m_VisibleFreeHint = i;
    if (!slot) {
        // Slots hidden by RemoveItem are still in the pool; they are taken before a new one is
        // made.
        std::size_t j = m_Rebuilding ? m_AnyFreeHint : 0;
        for (; j < m_ItemList.size(); ++j) {
            if (BagItem* s = m_ItemList[j].Get(); s && s->IsEmpty()) {
                slot = s;
                break;
            }
        }
        m_AnyFreeHint = j;
    }
    if (!slot)
        slot = AddItem();
    if (!slot) {
        m_ItemCount -= 1;  // nowhere to show it; the saved list still has it for the next rebuild
        return nullptr;
    }
    slot->Refresh(Info);
    if (!m_Rebuilding) {
        Sort();
        if (m_ItemCount > ItemCount)
            ScrollToCount();
    }
    if (Floating) {
        PlayEffect(SoundName::pickup);
        // The slot or the window may be gone when the delayed call runs, so it holds references
        // and tests both.
        engine::Ref<BagItem> target(slot);
        engine::Ref<Window_Bag> self(this);
        if (CoroutineManager* routines = CoroutineManager::Instance()) {
            routines->DelayStart(1, [self, target] {
                if (self && target)
                    self->FloatingImage(*target);
            });
        } else {
            FloatingImage(*slot);
        }
    } else if (engine::Image* icon = slot->m_Icon.Get()) {
        // Without a flight the icon is shown at once; with one, it is switched on when the flying
        // image lands.
        icon->SetEnabled(true);
    }
    return slot;
}

// Moves the column so that the last rows are in view. The offset is one row step for each item
// past ItemCount: with a step of 110 and two items too many, y is 220; at or below ItemCount it is
// 0.
void Window_Bag::ScrollToCount() {
    if (!m_VerticalTrans)
        return;
    RebuildColumn();
    // Clamped for the length of the move; the completion handler puts Elastic back.
    if (engine::ScrollRect* scroll = m_ScroolRect.Get())
        scroll->SetMovementType(engine::MovementType::Clamped);
    engine::SceneObject& column = *m_VerticalTrans;
    // An earlier scroll may still be running on the column, and two moves would pull it to
    // different offsets.
    engine::Tween::KillAll(&column);
    const float y = static_cast<float>(m_ItemSpacing * std::max(0, m_ItemCount - ItemCount));
    engine::Ref<engine::ScrollRect> scroll = m_ScroolRect;
    engine::ObjectTweens::MoveAnchoredY(column, y, kScrollSeconds).OnComplete([scroll] {
        if (scroll)
            scroll->SetMovementType(engine::MovementType::Elastic);
    });
}

void Window_Bag::FloatingImage(BagItem& Item) {
    engine::Image* flying = nullptr;
    // References to images that no longer exist are dropped until a live one turns up or the stack
    // is empty.
    while (!flying && !m_FloatingImageStack.empty()) {
        flying = m_FloatingImageStack.back().Get();
        m_FloatingImageStack.pop_back();
    }
    if (!flying) {
        engine::SceneObject* object = Owner().CreateChild("Floating");
        flying = object->AddComponent<engine::Image>();
        // The image passes over the slots and must not catch their clicks.
        flying->SetRaycastTarget(false);
    }
    engine::Image* icon = Item.m_Icon.Get();
    // The item may have been removed during the delay before this call; the image then goes
    // straight back to the stack.
    if (Item.IsEmpty() || !icon) {
        flying->SetEnabled(false);
        m_FloatingImageStack.emplace_back(flying);
        return;
    }
    flying->SetSprite(Item.Info()->m_Sprite);
    flying->Owner().Rect().SetSizeDelta(icon->Owner().Rect().Size());
    // Last among its siblings, so it is drawn over the rest of the window.
    flying->Owner().SetAsLastSibling();
    flying->SetEnabled(true);
    flying->Owner().Rect().SetWorldPosition(m_PointerPosition);
    engine::Ref<engine::Image> flyingRef(flying);
    engine::Ref<BagItem> target(&Item);
    engine::Ref<Window_Bag> self(this);
    engine::ObjectTweens::MoveWorld(flying->Owner(), icon->Owner().Rect().WorldPosition(), kFlySeconds)
        .OnComplete([flyingRef, target, self] {
            // A slot emptied during the flight keeps its icon off.
            if (target && !target->IsEmpty() && target->m_Icon)
                target->m_Icon->SetEnabled(true);
            if (flyingRef) {
                flyingRef->SetEnabled(false);
                if (self)
                    self->m_FloatingImageStack.push_back(flyingRef);
            }
        });
}

// Records the use, empties the slot and hides it if the column has rows to spare. It neither sorts
// nor drops the selection; callers do both.
void Window_Bag::RemoveItem(BagItem& Item) {
    if (Item.IsEmpty())
        return;
    // The name lives in the slot's info, so saving and hiding the top message must come before
    // Item.Clear().
    GameDataManager::SaveUseBagData(NameOf(Item));
    // The name of an item that is gone says nothing any more.
    if (UIRoot::Instance)
        UIRoot::Instance->HideTopFor(NameOf(Item));
    m_ItemCount -= 1;
    Item.Clear();
    // Keeps at least ItemCount rows visible. Going from ItemCount + 1 items to ItemCount hides the
    // freed row; going from ItemCount to one less leaves it as an empty row.
    if (m_ItemCount >= ItemCount) {
        Item.Owner().SetActive(false);
        ScrollToCount();
    }
}

// Moves the empty slots below the filled ones, which keep their order among themselves. The
// empties end up in m_ItemList order, the same order GetItem searches, so the next item lands
// directly under the last filled row.
void Window_Bag::Sort() {
    for (const auto& ref : m_ItemList) {
        if (BagItem* slot = ref.Get(); slot && slot->IsEmpty())
            slot->Owner().SetAsLastSibling();
    }
    RebuildColumn();
}

void Window_Bag::RebuildColumn() {
    // The scroll limits follow the column's size, so lay it out now rather than at the next draw.
    if (engine::SceneObject* column = m_VerticalTrans.Get())
        engine::LayoutRebuilder::Rebuild(*column);
}

// Ends the selection in either case; Destroy decides whether the item also leaves the bag.
void Window_Bag::UseItem(bool Destroy) {
    BagItem* selected = m_SelectedItem.Get();
    m_SelectedItem.Reset();
    if (!selected)
        return;
    selected->UnSelect();
    if (Destroy) {
        RemoveItem(*selected);
        Sort();
    }
}

void Window_Bag::DeleteItem(const std::string& name) {
    BagItem* slot = nullptr;
    if (!GetItem(name, slot))
        return;
    if (m_SelectedItem.Get() == slot) {
        slot->UnSelect();
        m_SelectedItem.Reset();
    }
    RemoveItem(*slot);
    Sort();
}

// Drops the selection only if the named item is still the selected one, so a popup that closes
// late does not deselect another item.
void Window_Bag::CloseBagPop(const std::string& ItemName) {
    BagItem* selected = m_SelectedItem.Get();
    if (!selected || selected->IsEmpty() || NameOf(*selected) != ItemName)
        return;
    selected->UnSelect();
    m_SelectedItem.Reset();
}

// Empties the window only; the saved bag data is not touched.
void Window_Bag::Clear() {
    CloseBig();
    for (const auto& ref : m_ItemList) {
        if (BagItem* slot = ref.Get(); slot && !slot->IsEmpty())
            slot->Clear();
    }
    m_ItemCount = 0;
}

void Window_Bag::ResetBagInfo() {
    Clear();
    // A copy, so the loop does not depend on the saved list staying unchanged while items are
    // added.
    const std::vector<std::string> names = GameDataManager::m_BagData;
    // One sort and one scroll at the end keep a long bag's rebuild linear.
    m_Rebuilding = true;
    m_VisibleFreeHint = 0;
    m_AnyFreeHint = 0;
    for (const std::string& name : names) GetItemByName(name, false, false);
    m_Rebuilding = false;
    Sort();
    if (m_ItemCount > ItemCount)
        ScrollToCount();
}

// ---- selection ----

void Window_Bag::SelectItem(BagItem* Item) {
    if (!Item || Item->IsEmpty())
        return;
    const ItemInfo info = *Item->Info();
    BagItem* previous = m_SelectedItem.Get();
    if (!previous) {
        switch (info.m_ItemType) {
            case ItemType::BagPop:
                OpenBagPop(info);
                break;
            case ItemType::Tip:
                OpenBig(info);
                break;
            case ItemType::Combi:
            case ItemType::Split:
                if (info.m_BigSprite || !info.m_BigSpriteName.empty()) {
                    OpenBig(info);
                    // Must follow OpenBig, which resets m_LastItemSelect.
                    m_LastItemSelect = Item;
                }
                break;
            case ItemType::Normal:
                break;
        }
    } else {
        previous->UnSelect();
        if (previous == Item) {
            if (IsBigOpen()) {
                CloseBig();
            } else if (info.m_ItemType == ItemType::BagPop) {
                if (CloseChapterPop)
                    CloseChapterPop();
            }
            m_SelectedItem.Reset();
            return;
        }
        switch (info.m_ItemType) {
            case ItemType::BagPop:
                OpenBagPop(info);
                break;
            case ItemType::Tip:
            case ItemType::Split:
                OpenBig(info);
                break;
            case ItemType::Combi:
                if (info.m_BigSprite || !info.m_BigSpriteName.empty()) {
                    BagItem* last = m_LastItemSelect.Get();
                    // Say A is enlarged and B is clicked. If a row joins A and B, A's picture
                    // stays and m_LastItemSelect remains A, so clicking the picture finds the
                    // pair. Otherwise B's picture replaces it and B becomes the one waiting for a
                    // partner.
                    if (!last || last->IsEmpty() || !HasCombiRow(NameOf(*last), info.m_ItemName)) {
                        OpenBig(info);
                        m_LastItemSelect = Item;
                    }
                }
                break;
            case ItemType::Normal:
                if (IsBigOpen())
                    CloseBig();
                break;
        }
    }
    // Stored after the switch, because CloseBig in the Normal case resets m_SelectedItem.
    m_SelectedItem = Item;
    Item->Select();
}

// The order of the parts does not matter: a row A + B also matches B + A.
bool Window_Bag::HasCombiRow(const std::string& a, const std::string& b) const {
    return std::any_of(m_CombiInfos.begin(), m_CombiInfos.end(), [&](const CSInfo& row) {
        return (row.m_Part1Name == a && row.m_Part2Name == b) ||
               (row.m_Part2Name == a && row.m_Part1Name == b);
    });
}

// ---- the enlarged view ----

void Window_Bag::OpenBig(const ItemInfo& Info) {
    m_LastItemSelect.Reset();
    if (engine::Image* icon = m_CSIcon.Get()) {
        icon->SetSprite(Info.m_BigSprite);
        if (Info.m_BigSprite)
            icon->SetNativeSize();
        icon->SetEnabled(true);
    }
    if (engine::Image* bg = m_CSBg.Get())
        bg->SetEnabled(true);
}

// Besides hiding the picture this ends the selection and forgets the waiting partner, so callers
// that want a selection must set it afterwards.
void Window_Bag::CloseBig() {
    if (BagItem* selected = m_SelectedItem.Get())
        selected->UnSelect();
    m_SelectedItem.Reset();
    m_LastItemSelect.Reset();
    if (engine::Image* icon = m_CSIcon.Get()) {
        icon->SetSprite(nullptr);
        icon->SetEnabled(false);
    }
    if (engine::Image* bg = m_CSBg.Get())
        bg->SetEnabled(false);
}

void Window_Bag::Btn_CloseBig() {
    PlayEffect(SoundName::button);
    CloseBig();
}

void Window_Bag::OpenBagPop(const ItemInfo& info) {
    // The picture is hidden by hand because CloseBig would also reset m_SelectedItem and
    // m_LastItemSelect.
    if (IsBigOpen()) {
        if (engine::Image* icon = m_CSIcon.Get()) {
            icon->SetSprite(nullptr);
            icon->SetEnabled(false);
        }
        if (engine::Image* bg = m_CSBg.Get())
            bg->SetEnabled(false);
    }
    if (OpenChapterBagPop)
        OpenChapterBagPop(info.m_ItemName);
}

// Finds the table row for the current selection: a Combi item needs a partner in m_LastItemSelect,
// a Split item matches on its own name. `row` is written only when the result is true.
bool Window_Bag::GetCSInfo(CSInfo& row) const {
    const BagItem* selected = m_SelectedItem.Get();
    if (!selected || selected->IsEmpty())
        return false;
    const ItemInfo& info = *selected->Info();
    const BagItem* last = m_LastItemSelect.Get();
    if (info.m_ItemType == ItemType::Combi && last && !last->IsEmpty()) {
        const std::string& partner = NameOf(*last);
        for (const CSInfo& r : m_CombiInfos) {
            if ((r.m_Part1Name == partner && r.m_Part2Name == info.m_ItemName) ||
                (r.m_Part2Name == partner && r.m_Part1Name == info.m_ItemName)) {
                row = r;
                return true;
            }
        }
    } else if (info.m_ItemType == ItemType::Split) {
        for (const CSInfo& r : m_SplitInfos) {
            if (r.m_Part1Name == info.m_ItemName) {
                row = r;
                return true;
            }
        }
    }
    Log::Warning("不存在组合／拆解道具：" + info.m_ItemName);
    return false;
}

// Carries out the combination or split for the enlarged picture. The parts leave first, then the
// results enter through GetItem, and finally the first result becomes the selection.
void Window_Bag::Btn_BigIconClick() {
    BagItem* selected = m_SelectedItem.Get();
    if (!selected || selected->IsEmpty() || selected->Info()->m_ItemType == ItemType::Tip)
        return;
    // With no partner waiting, the item stands in for its own, so a Combi item can then match only
    // a row that names it twice.
    if (!m_LastItemSelect)
        m_LastItemSelect = selected;
    CSInfo row;
    if (!GetCSInfo(row))
        return;
    // The results fly from the enlarged picture the player just clicked.
    if (m_CSIcon)
        m_PointerPosition = m_CSIcon->Owner().Rect().WorldPosition();
    if (row.m_Part2Name.empty()) {
        RemoveItem(*selected);
    } else {
        BagItem* last = m_LastItemSelect.Get();
        // The parts may have been clicked in either order. For a row A + B with A enlarged and B
        // selected, part1 is the last slot and part2 the selected one, so each destroy flag
        // reaches its own item.
        BagItem* part1 = NameOf(*selected) == row.m_Part1Name ? selected : last;
        BagItem* part2 = part1 == selected ? last : selected;
        if (row.m_Destroy1 && part1)
            RemoveItem(*part1);
        // One slot standing for both parts leaves the bag once.
        if (row.m_Destroy2 && part2 && part2 != part1)
            RemoveItem(*part2);
    }
    std::vector<ItemInfo> results;
    for (const std::string& name : row.m_CombiName) {
        // Names without an entry in the item table are dropped, so the main result is the first
        // one that is known.
        if (std::optional<ItemInfo> info = GameDataManager::GetItemInfo(name))
            results.push_back(*info);
    }
    // Without this, a slot freed between two filled ones would take the result in the middle of
    // the column.
    Sort();
    BagItem* first = nullptr;
    for (std::size_t i = 0; i < results.size(); ++i) {
        BagItem* slot = GetItem(results[i], true, true);
        if (i == 0) {
            first = slot;
            // The operation is recorded for the main result alone: "Lamp" gives "GetLamp".
            GameDataManager::SaveOperationData("Get" + results[i].m_ItemName);
        }
    }
    // Must come before the new selection: it deselects the old slot, which a result may already
    // have reused, and resets m_SelectedItem.
    CloseBig();
    if (first) {
        m_SelectedItem = first;
        // Selected directly rather than through SelectItem, so the new item does not open its own
        // picture or popup.
        first->Select();
    }
    m_LastItemSelect.Reset();
}
