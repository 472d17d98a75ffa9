// See Tools.h.
#include "game/shop/Tools.h"

#include <cmath>
#include <cstdio>

std::string Tools::FormatTime(double seconds) {
    // Written as a negated comparison so that NaN also gives "00:00" and never reaches the integer
    // cast.
    if (!(seconds >= 1.0))
        return "00:00";
    // Rounds down: 59.9 shows "00:59", and 3725.9 becomes 3725, which splits into 1, 2 and 5.
    const long long total = static_cast<long long>(std::floor(seconds));
    const long long hours = total / 3600;
    const int minutes = static_cast<int>((total / 60) % 60);
    const int secs = static_cast<int>(total % 60);
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
    return text;
}
