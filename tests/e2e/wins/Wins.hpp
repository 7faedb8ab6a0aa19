#pragma once
// Every level's scripted win, by level number: each starts with the level loaded and ready
// (Player::Ready) and ends with the mission-complete panel shown.

#include "e2e/wins/Level1.hpp"
#include "e2e/wins/Level10.hpp"
#include "e2e/wins/Level2.hpp"
#include "e2e/wins/Level3.hpp"
#include "e2e/wins/Level4.hpp"
#include "e2e/wins/Level5.hpp"
#include "e2e/wins/Level6.hpp"
#include "e2e/wins/Level7.hpp"
#include "e2e/wins/Level8.hpp"
#include "e2e/wins/Level9.hpp"

#include <array>

namespace house_test::wins {

struct Win {
    void (*Play)(Player&);
    int Reward; // the cash the complete panel pays
};

inline constexpr std::array<Win, 10> Levels = {{
    {Level1, 100},
    {Level2, 100},
    {Level3, 150},
    {Level4, 100},
    {Level5, 150},
    {Level6, 150},
    {Level7, 200},
    {Level8, 150},
    {Level9, 200},
    {Level10, 200},
}};

// Level `n` (1-based).
inline const Win& Level(int n) {
    return Levels.at(static_cast<std::size_t>(n - 1));
}

} // namespace house_test::wins
