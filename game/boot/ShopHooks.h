// Connects the store, gift pack, purchases and advertising to the screens that call them
// through seams (the dialogs' and title's WindowHooks, the HUD's shop and gift buttons, the
// application's pause rule and first-purchase offer). Install runs once at start-up.
#pragma once

class ShopHooks {
public:
    static void Install();  // dialogs, title, pause rule, first-purchase offer
};
