// See Pop1InserctWall.h.
#include "game/chapters/Pop1InserctWall.h"

#include "engine/tween/Ease.h"
#include "engine/tween/ObjectTweens.h"

// Builds one looping tween sequence for each insect and ties its playback to the popup. Init fills
// the sequences and leaves them paused, Open plays them and Close pauses them. Each path is a free
// function that fills a Sequence, and Init pairs path i with entry i of m_InserctTrans. All
// methods after Init work through m_InserctTweeners, so before Init they find nothing to play or
// pause.
KEYHOLE_REGISTER(Pop1InserctWall) {
    type.Base<PopBase>();
    type.Field("m_InserctTrans", &Pop1InserctWall::m_InserctTrans);
}

namespace {
using engine::ObjectTweens;
using engine::SceneObject;
using engine::Sequence;
using engine::Tween;

constexpr float kMove = Pop1InserctWall::kMoveSeconds;

// Add mode turns relative to the current heading, so three turns of -90 add up to -270; the
// restart of the loop then returns the insect to its starting heading, which serves as the last
// corner.
Tween Turn(SceneObject& insect, float degrees) {
    return ObjectTweens::Rotate(insect, degrees, Pop1InserctWall::kTurnSeconds, engine::RotateMode::Add);
}
Tween Linear(Tween tween) {
    tween.SetEase(engine::Ease::Linear);
    return tween;
}

// Insect 0 rides on its parent, which turns a full circle.
void Circle(Sequence& s, SceneObject& insect) {
    SceneObject* parent = insect.Parent();
    SceneObject& turner = parent ? *parent : insect;
    // Beyond360 is needed because -360 ends at the same heading it starts from; a shortest-way
    // turn would not move. Linear easing keeps the speed even across the loop's seam.
    s.Append(Linear(ObjectTweens::Rotate(turner, -360.f, 4.f, engine::RotateMode::Beyond360)));
}
// Insect 1: a rectangle, default ease.
void Rectangle(Sequence& s, SceneObject& insect) {
    // The start times 0, 1, 2 and 3 fit kMoveSeconds = 1: each leg starts as the one before it
    // ends. Another move time would need other start times, or the legs would overlap or leave
    // gaps.
    s.Insert(0.f, ObjectTweens::MoveAnchoredX(insect, 50.f, kMove));
    s.Insert(1.f, Turn(insect, -90.f));
    s.Insert(1.f, ObjectTweens::MoveAnchoredY(insect, 150.f, kMove));
    s.Insert(2.f, Turn(insect, -90.f));
    s.Insert(2.f, ObjectTweens::MoveAnchoredX(insect, 250.f, kMove));
    s.Insert(3.f, Turn(insect, -90.f));
    s.Insert(3.f, ObjectTweens::MoveAnchoredY(insect, 50.f, kMove));
}
// Insect 2: a triangle, linear.
void Triangle(Sequence& s, SceneObject& insect) {
    s.Insert(0.f, Linear(ObjectTweens::MoveAnchoredX(insect, -250.f, kMove)));
    s.Insert(1.f, Turn(insect, -120.f));
    s.Insert(1.f, Linear(ObjectTweens::MoveAnchored(insect, {-150.f, -50.f}, kMove)));
    s.Insert(2.f, Turn(insect, -120.f));
    s.Insert(2.f, Linear(ObjectTweens::MoveAnchored(insect, {-50.f, -150.f}, kMove)));
}
// Insect 3: a diamond, linear.
void Diamond(Sequence& s, SceneObject& insect) {
    s.Insert(0.f, Linear(ObjectTweens::MoveAnchored(insect, {150.f, -150.f}, kMove)));
    s.Insert(1.f, Turn(insect, -90.f));
    s.Insert(1.f, Linear(ObjectTweens::MoveAnchored(insect, {50.f, -100.f}, kMove)));
    s.Insert(2.f, Turn(insect, -90.f));
    s.Insert(2.f, Linear(ObjectTweens::MoveAnchored(insect, {150.f, -50.f}, kMove)));
    s.Insert(3.f, Turn(insect, -90.f));
    s.Insert(3.f, Linear(ObjectTweens::MoveAnchored(insect, {250.f, -100.f}, kMove)));
}
}  // namespace

void Pop1InserctWall::Init(const std::vector<std::string>& paramters) {
    PopBase::Init(paramters);
    // Keeps a repeated Init from building a second set of sequences that would move the same
    // insects.
    if (!m_InserctTweeners.empty())
        return;
    using Build = void (*)(Sequence&, SceneObject&);
    const Build builds[] = {&Circle, &Rectangle, &Triangle, &Diamond};
    for (std::size_t i = 0; i < m_InserctTrans.size() && i < std::size(builds); ++i) {
        SceneObject* insect = m_InserctTrans[i].Get();
        // Skipping keeps the index, so a missing entry 1 still leaves the triangle to entry 2.
        if (!insect)
            continue;
        Sequence s = Sequence::Create();
        builds[i](s, *insect);
        s.SetLoops(-1, engine::LoopType::Restart).SetAutoKill(false).SetPaused(true);
        s.SetLifetime(*insect);
        m_InserctTweeners.push_back(std::move(s));
    }
}

void Pop1InserctWall::Open() {
    PopBase::Open();
    for (Sequence& s : m_InserctTweeners) s.PlayForward();
}

void Pop1InserctWall::Close() {
    PopBase::Close();
    for (Sequence& s : m_InserctTweeners) s.Pause();
}

bool Pop1InserctWall::IsCrawling() const {
    for (const Sequence& s : m_InserctTweeners) {
        if (s.IsActive() && s.IsPlaying())
            return true;
    }
    return false;
}
