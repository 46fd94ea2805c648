// The data folder's files that Create loads. The asset generator makes them under these names,
// so the two cannot drift apart.
#pragma once

inline constexpr const char* kFontPictureFile = "tavifont.png";
inline constexpr const char* kSpinArrowPictureFile = "button1.png";

inline constexpr const char* kRamp64File = "ramp_64.wav";
inline constexpr const char* kRampB64File = "ramp_b_64.wav";
inline constexpr const char* kRampC64File = "ramp_c_64.wav";
inline constexpr const char* kSaw64File = "saw_64.wav";
inline constexpr const char* kTri64File = "tri_64.wav";
inline constexpr const char* kFx2bFile = "fx2b.wav";
inline constexpr const char* kHNoiseFile = "hnoise.wav";
