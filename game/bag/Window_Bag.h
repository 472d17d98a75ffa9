// The bag: a scrollable column of item slots beside the scene. Items enter with a flying icon,
// leave when used, one can be selected (what operations and locks test), and the enlarged view
// combines or splits items by the window's tables. The contents are saved per chapter as a list
// of names in the save store; the window rebuilds itself from it when a chapter starts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/AssetRef.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/Template.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/bag/BagItem.h"
#include "game/bag/CSInfo.h"
#include "game/data/ItemInfo.h"
#include "game/ui/WindowBase.h"

class Window_Bag : public WindowBase {
    KEYHOLE_COMPONENT(Window_Bag)

public:
    static constexpr int ItemCount = 6;  // slots visible without scrolling
    static constexpr float kScrollSeconds = 0.1f;
    static constexpr float kFlySeconds = 0.4f;

    void Init(WindowName Name) override;

    // ---- the chapter's popups (the chapters sit above the bag; set at start-up, unset: nothing) ----
    static inline std::function<void(const std::string& BagPopName)>
        OpenChapterBagPop;                                // MissionManager.OpenBagPop
    static inline std::function<void()> CloseChapterPop;  // MissionManager.ClosePop

    // ---- for operations, locks and chapters ----
    bool IsSelect(const std::string& name) const;  // an item is selected and has exactly this name
    void UseItem(bool Destroy);                    // release the selection; Destroy: it leaves the bag
    BagItem* GetItem(const ItemInfo& Info, bool Floating, bool SaveData);
    // The same by name; a name the item table does not know is skipped (logged) and gives none.
    BagItem* GetItemByName(const std::string& name, bool Floating, bool SaveData);
    // The same with the flying icon starting at `from` (a button that is no operation gave it).
    BagItem* GetItemFrom(const std::string& name, const engine::SceneObject& from, bool SaveData);
    bool GetItem(const std::string& name, BagItem*& item) const;  // the first slot holding it
    bool HasItem(const std::string& name) const;
    void DeleteItem(const std::string& name);       // the first of that name, if any
    void CloseBagPop(const std::string& ItemName);  // its popup closed unused: release its selection
    void Clear();                                   // empty the window; saved contents untouched
    void ResetBagInfo();                            // Clear, then refill from the saved contents
    void SelectItem(BagItem* Item);                 // a slot was clicked

    // ---- button actions ----
    void Btn_BigIconClick();  // combine or split
    void Btn_CloseBig();      // "button" sound, then close the enlarged view

    // ---- state, read freely ----
    BagItem* SelectedItem() const { return m_SelectedItem.Get(); }
    BagItem* LastItemSelect() const { return m_LastItemSelect.Get(); }
    bool IsBigOpen() const;
    int ItemCountNow() const { return m_ItemCount; }
    int ItemSpacing() const { return m_ItemSpacing; }
    const std::vector<engine::Ref<BagItem>>& Items() const { return m_ItemList; }
    std::vector<std::string> ShownNames() const;  // filled slots in column order

    // ---- set in the template ----
    std::vector<CSInfo> m_CombiInfos;
    std::vector<CSInfo> m_SplitInfos;
    engine::Ref<engine::Image> m_CSBg;
    engine::Ref<engine::Image> m_CSIcon;
    engine::Ref<engine::ScrollRect> m_ScroolRect;
    engine::Ref<engine::SceneObject> m_VerticalTrans;
    engine::AssetRef<engine::Template> m_BagItemPrefab;

    // Where the last click on the scene was (canvas units): the flying icon starts there.
    engine::Vec2 m_PointerPosition;

private:
    BagItem* AddItem();
    void RemoveItem(BagItem& Item);
    void Sort();
    void RebuildColumn();
    void ScrollToCount();  // the column's Y for the current count, over 0.1 s
    void FloatingImage(BagItem& Item);
    void OpenBig(const ItemInfo& Info);
    void CloseBig();
    void OpenBagPop(const ItemInfo& info);
    bool GetCSInfo(CSInfo& row) const;
    bool HasCombiRow(const std::string& a, const std::string& b) const;

    engine::Ref<BagItem> m_SelectedItem;
    std::vector<engine::Ref<engine::Image>> m_FloatingImageStack;
    std::vector<engine::Ref<BagItem>> m_ItemList;
    engine::Ref<BagItem> m_LastItemSelect;
    int m_ItemCount = 0;
    bool m_Rebuilding = false;          // ResetBagInfo is filling the slots
    std::size_t m_VisibleFreeHint = 0;  // during a rebuild: no visible empty slot before this one
    std::size_t m_AnyFreeHint = 0;      // during a rebuild: no empty slot before this one
    int m_ItemSpacing = 0;
};
