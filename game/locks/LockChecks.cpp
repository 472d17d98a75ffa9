// See LockChecks.h.
#include "game/locks/LockChecks.h"

// Appends one worded error per fault to the caller's list and never clears it, so a lock can run
// several checks in a row and report all their faults together.
void LockChecks::SameLength(std::vector<std::string>& errors, const char* a, std::size_t countA,
                            const char* b, std::size_t countB) {
    if (countA != countB)
        errors.push_back(std::string(a) + " has " + std::to_string(countA) + " entries but " + b + " has " +
                         std::to_string(countB));
}

bool LockChecks::PositiveModulus(std::vector<std::string>& errors, const char* name, int value) {
    if (value > 0)
        return true;
    errors.push_back(std::string(name) + " is " + std::to_string(value) + "; it must be 1 or more");
    return false;
}

// With a limit of 3 the values 0, 1 and 2 pass, while 3 or -1 adds an error naming its index; an
// empty key adds nothing.
void LockChecks::KeysBelow(std::vector<std::string>& errors, const std::vector<int>& key, int limit,
                           const char* limitName) {
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] < 0 || key[i] >= limit)
            errors.push_back("m_Key[" + std::to_string(i) + "] is " + std::to_string(key[i]) +
                             ", outside 0 to " + limitName + " - 1 (" + std::to_string(limit - 1) + ")");
    }
}
