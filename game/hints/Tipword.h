// One row of the hint-word table "Tipsword": a hint's caption in the table's three languages.
// Header only.
#pragma once

#include <string>

struct Tipword {
    std::string ID;  // the hint it captions
    std::string TextCN;
    std::string TextEN;
    std::string TextJP;
};
