// What a jigsaw piece needs of the lock that owns it: whether pieces must be put on the board
// before they can be moved, and the check run after every drop. The jigsaw lock implements it.
#pragma once

class JigsawLockLink {
public:
    virtual ~JigsawLockLink() = default;
    virtual bool NeedSetAll() const = 0;  // the lock's m_NeedSetAll
    virtual void ChargeCorrect() = 0;
};
