// One row of the hint-word table "Tipsword": a hint's caption in each language. Tables from
// before German, Russian, French and Korean were added have only the first three; a missing
// caption is empty and the English one is shown instead. Header only.
#pragma once

#include <string>

struct Tipword {
    std::string ID;  // the hint it captions
    std::string TextCN;
    std::string TextEN;
    std::string TextJP;
    std::string TextDE;
    std::string TextRU;
    std::string TextFR;
    std::string TextKO;
};
