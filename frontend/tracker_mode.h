// The tracker's mode: the update cycle switches it, and a name entry holds it in standby.
#pragma once

constexpr int kModeEdit = 0;
constexpr int kModePlay = 1;
constexpr int kModeStandby = 2;

inline int trackerMode = kModeStandby;
