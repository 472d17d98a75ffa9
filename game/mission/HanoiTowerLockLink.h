// What a tower disc reports to the lock that owns it: the lock decides where a dropped disc lands.
#pragma once

class HanoiTowerPart;

class HanoiTowerLockLink {
public:
    virtual ~HanoiTowerLockLink() = default;
    virtual void ChargeMove(HanoiTowerPart& part) = 0;
};
