// Build-time check of the store's product buttons, run by the bundler as "store": every
// StoreItem in a template names, by its m_ID, a product of the products table, so a button
// can never offer something the channel has no price for.
#pragma once

#include <vector>

#include "engine/assets/ContentError.h"
#include "engine/assets/ContentSet.h"

class StoreContentValidator {
public:
    static void Check(const engine::ContentSet& content, std::vector<engine::ContentError>& errors);
};
