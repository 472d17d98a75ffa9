// The start-up wiring: every hook a lower layer calls up through is set here (or by ShopHooks,
// which Wiring runs), so a reader finds in one file who answers each one. GameManager::Init calls
// these at their place in the start-up order; each may run again (a second start-up in one
// process replaces the same hooks). Main thread only.
#pragma once

class Wiring {
public:
    static void ConnectSaveStore();     // the save store's table and sprite readers, the hint tables
    static void ConnectHud();           // the HUD's seams for locks, chapters and dialogs
    static void ConnectFloatingText();  // save notices on the UI root (once it exists)
    static void ConnectChapters();      // the bag to the chapter popups, the dialogs to the chat
    static void ConnectShop();          // analytics, the store, purchases and advertising
    static void ConnectLatePayments();  // payments that arrive with no purchase waiting
};
