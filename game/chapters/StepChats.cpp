// See StepChats.h.
#include "game/chapters/StepChats.h"

#include <string>

#include "game/chat/Window_Chat.h"
#include "game/data/GameDataManager.h"

// Walks the table in order, starts the first chat that qualifies and leaves the remaining entries
// to its finish callback.
void ResumeStepChats(std::span<const StepChat> chats) {
    for (std::size_t i = 0; i < chats.size(); ++i) {
        const StepChat& chat = chats[i];
        if (!FlagDone(chat.step) ||
            GameDataManager::GetOpreationData(std::string(Window_Chat::kSeenPrefix) + chat.paragraph))
            continue;
        if (!Window_Chat::ChargeStartChat(chat.paragraph, true))
            continue;
        const std::span<const StepChat> rest = chats.subspan(i + 1);
        // Set only after the start succeeded, because ChargeStartChat clears the finish callback
        // when it starts a chat.
        if (!rest.empty())
            Window_Chat::SetFinishCallBack([rest] { ResumeStepChats(rest); });
        return;
    }
}
