// The kinds of bag items; the numbers are the "BagItems" table's type column.
// What each kind does in the bag belongs to the bag window.
#pragma once

enum class ItemType { Normal = 0, BagPop = 1, Tip = 2, Combi = 3, Split = 4 };
