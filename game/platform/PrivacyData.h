// What the privacy consent dialog shows: a title, a text, links (caption -> address, in the
// order given) and the accept button's caption.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct PrivacyData {
    std::string Title = "title";
    std::string Content = "content";
    std::vector<std::pair<std::string, std::string>> Protocols;  // caption -> address, ordered
    std::string BtnText = "OK";
};
