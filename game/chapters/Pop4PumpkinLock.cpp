// See Pop4PumpkinLock.h.
#include "game/chapters/Pop4PumpkinLock.h"

#include <string>
#include <string_view>

#include "engine/reflect/ReadContext.h"
#include "game/mission/ChapterFlags.h"
#include "game/ui/Extension.h"

namespace {
// ---- declared flags (checked against the templates by FlagContentValidator) ----
constexpr std::string_view kReads[] = {"OpenM4PumpkinLock1", "OpenM4PumpkinLock2", "GetM4Hammer"};
// Two locks share one cage, and each runs this code with its own operation name. The shared state
// is in the flags, which are only read here: the cage opens when both lock flags are done, and the
// hammer shows while its own flag is not. OpenInit sets the pictures at once for a lock that is
// already open, while LockOpen fades them in as it opens.
constexpr ChapterFlags kFlags{{}, kReads, {}};
consteval OperationFlag Flag(std::string_view name) {
    return kFlags.Flag(name);
}
constexpr OperationFlag kLock1 = Flag("OpenM4PumpkinLock1");
constexpr OperationFlag kLock2 = Flag("OpenM4PumpkinLock2");
constexpr OperationFlag kHammerTaken = Flag("GetM4Hammer");
}  // namespace

KEYHOLE_REGISTER(Pop4PumpkinLock) {
    ChapterFlagsRegistry::Declare("Pop4PumpkinLock", kFlags);
    type.Base<LockSpriteBase>();
    type.Field("m_HummerImage", &Pop4PumpkinLock::m_HummerImage);
    type.Field("m_CageImage", &Pop4PumpkinLock::m_CageImage);
    type.Field("m_CageOpenImage", &Pop4PumpkinLock::m_CageOpenImage);
    type.Check([](const Pop4PumpkinLock& lock, engine::ReadContext& context) {
        // Any other operation name would leave BothOpen waiting for a flag this lock does not
        // stand for, so it is reported as an error.
        if (lock.m_OpreationName != kLock1.Name() && lock.m_OpreationName != kLock2.Name()) {
            engine::ReadContext::Scope scope(context, "m_OpreationName");
            context.Error("a pumpkin lock's operation is \"" + kLock1.Text() + "\" or \"" + kLock2.Text() +
                          "\"");
        }
    });
}

bool Pop4PumpkinLock::BothOpen() {
    return FlagDone(kLock1) && FlagDone(kLock2);
}

bool Pop4PumpkinLock::HammerFree() {
    return BothOpen() && !FlagDone(kHammerTaken);
}

void Pop4PumpkinLock::ShowCageOpen(bool fade) {
    if (m_CageImage) {
        if (fade)
            Extension::Hide(*m_CageImage);
        else
            Extension::InVisiable(*m_CageImage);
    }
    if (m_CageOpenImage) {
        if (fade)
            Extension::Show(*m_CageOpenImage);
        else
            Extension::Visiable(*m_CageOpenImage);
    }
}

void Pop4PumpkinLock::OpenInit() {
    LockSpriteBase::OpenInit();
    // This lock being open is not enough; until the other is too, the cage pictures stay as they
    // are.
    if (BothOpen())
        ShowCageOpen(false);
    if (HammerFree() && m_HummerImage)
        Extension::Visiable(*m_HummerImage, true);
}

void Pop4PumpkinLock::LockOpen() {
    if (m_LockOpend)
        return;
    LockSpriteBase::LockOpen();
    // The flags are read after the base call because this lock's own must count; read while it is
    // still unset, the second lock would leave the cage shut.
    if (BothOpen())
        ShowCageOpen(true);
    if (HammerFree() && m_HummerImage)
        Extension::Show(*m_HummerImage, true);
}
