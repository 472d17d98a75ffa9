// Sequence timeline. Eased sequences are not supported on purpose: pieces carry their own eases.
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine::detail {

// Keeps tweens and callbacks in a list sorted by start time and plays it by turning one sequence
// time into a local time for each piece. The insert methods stretch the duration and hand over to
// Place; once the base class has set started, edits are refused. TweenCore::MoveTo then calls
// Render, which steps from m_Local to the new time and moves the pieces in between.
bool SequenceCore::CanEdit() const {
    if (killed)
        return false;
    if (started) {
        Log::Warning("tween sequence: pieces can only be added before it starts");
        return false;
    }
    return true;
}

void SequenceCore::Place(Piece piece) {
    // upper_bound finds the slot after pieces with an equal time, so ties keep their insertion
    // order and the list stays sorted, which the early break in Render relies on.
    auto it = std::upper_bound(m_Pieces.begin(), m_Pieces.end(), piece.at,
                               [](double at, const Piece& p) { return at < p.at; });
    m_LastPieceAt = piece.at;
    m_Pieces.insert(it, std::move(piece));
}

bool SequenceCore::InsertTween(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanEdit())
        return false;
    if (!tween || tween->killed || tween.get() == this)
        return false;
    if (tween->nested || tween->started) {
        Log::Warning("tween sequence: a piece must be new and in no other sequence");
        return false;
    }
    // This must come before FullDuration is read below, since an endless piece would make the
    // sequence's duration infinite.
    if (tween->Endless()) {
        Log::Warning("tween sequence: an endless piece plays one loop inside a sequence");
        tween->loops = 1;
    }
    // Inserted at 1 with a delay of 0.5 and a length of 2, a piece starts at 1.5 and the sequence
    // lasts at least 3.5 seconds.
    at = std::max(0.0, at) + tween->delay;  // a piece's delay becomes its offset
    tween->delay = 0.f;
    tween->delayElapsed = 0.0;
    tween->nested = true;
    tween->playing = false;
    duration = static_cast<float>(std::max(static_cast<double>(duration), at + tween->FullDuration()));
    Place({at, tween, {}});
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanEdit() || !callback)
        return false;
    at = std::max(0.0, at);
    duration = static_cast<float>(std::max(static_cast<double>(duration), at));
    Place({at, nullptr, std::move(callback)});
    return true;
}

bool SequenceCore::AddInterval(double seconds) {
    if (!CanEdit())
        return false;
    duration += static_cast<float>(std::max(0.0, seconds));
    return true;
}

void SequenceCore::Render(double to, bool forward, bool callbacks) {
    const double from = m_Local;
    const bool fwd = to > from || (to == from && forward);
    if (fwd) {
        for (std::size_t i = 0; i < m_Pieces.size(); ++i) {
            const Piece& p = m_Pieces[i];
            if (p.at > to)
                break;
            if (p.callback) {
                // A callback exactly at the old position has already fired, unless m_Fresh says
                // playback is just leaving the start.
                if (callbacks && (p.at > from || (m_Fresh && p.at >= from))) {
                    const auto call = p.callback;  // the piece list is fixed, but keep the call alive
                    call();
                    if (killed)
                        return;
                }
                continue;
            }
            const std::shared_ptr<TweenCore> tween = p.tween;
            const double length = tween->FullDuration();
            // A piece ending exactly at the old position still gets the call; MoveTo returns early
            // if nothing changes.
            if (p.at + length < from)
                continue;  // finished before this step
            tween->MoveTo(std::min(to - p.at, length), true, callbacks);
            if (killed)
                return;
        }
        m_Fresh = false;
    } else {
        for (std::size_t i = m_Pieces.size(); i-- > 0;) {
            const Piece& p = m_Pieces[i];
            // Unstarted pieces have no start values to return to, so going backwards leaves them
            // alone.
            if (p.callback || !p.tween->started || p.at > from)
                continue;
            const std::shared_ptr<TweenCore> tween = p.tween;
            const double length = tween->FullDuration();
            if (p.at + length < to)
                continue;
            tween->MoveTo(std::clamp(to - p.at, 0.0, length), false, callbacks);
            if (killed)
                return;
        }
        if (to <= 0.0)
            m_Fresh = true;
    }
    m_Local = to;
}

void SequenceCore::OnKilled() {
    // Pieces die quietly with their sequence: MarkKilled does not fire their onKill.
    for (const Piece& p : m_Pieces) {
        if (p.tween)
            p.tween->MarkKilled();
    }
}

}  // namespace engine::detail
