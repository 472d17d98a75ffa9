// Shared wording of the lock data checks (see LockBase::CheckData), so every lock kind reports
// the same fault the same way at build time and at run time.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class LockChecks {
public:
    // "m_Key has 3 entries but m_Texts has 2": index i of both must mean the same wheel.
    static void SameLength(std::vector<std::string>& errors, const char* a, std::size_t countA, const char* b,
                           std::size_t countB);
    // False (and an error) when the modulus is 0 or below: a counter could never wrap.
    static bool PositiveModulus(std::vector<std::string>& errors, const char* name, int value);
    // Every key value from 0 to limit - 1, else that wheel can never match.
    static void KeysBelow(std::vector<std::string>& errors, const std::vector<int>& key, int limit,
                          const char* limitName);
};
