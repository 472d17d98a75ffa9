// A timeline of tweens and callbacks placed at times. Forwards, pieces are driven in order of
// their start times; backwards, in reverse, so every piece returns to its own start. Callbacks
// fire only when crossed while moving forwards (rewinding does not replay them).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }  // a sequence's own time runs straight by default

    // False (with a warning) when the sequence already runs or the piece cannot be placed.
    bool InsertTween(double at, const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AddInterval(double seconds);
    double AppendTime() const { return duration; }
    double LastPieceTime() const { return m_LastPieceAt; }

protected:
    void Render(double local, bool forward, bool callbacks) override;
    void OnKilled() override;

private:
    struct Piece {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    bool CanEdit() const;
    void Place(Piece piece);

    std::vector<Piece> m_Pieces;  // by start time, ties in insertion order
    double m_LastPieceAt = 0.0;
    double m_Local = 0.0;  // where the pieces were last put
    bool m_Fresh = true;   // at the very start: callbacks at time 0 are still due
};

}  // namespace engine::detail
