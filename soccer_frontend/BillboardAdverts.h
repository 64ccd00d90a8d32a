#pragma once
// The stadium boards' three house advertisements (the game's other modes), painted in code and
// registered in the texture library under the names below.
#include <array>
#include <string>

namespace soccer_frontend {

inline constexpr std::array<const char*, 3> kBillboardAdverts{"AdvertFlickSoccer", "AdvertRacing",
                                                              "AdvertFreePlay"};

// Paints the three pictures once per run (again after the library was cleared).
void EnsureBillboardAdverts();

} // namespace soccer_frontend
