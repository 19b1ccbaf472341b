// The walk demo's movement rules: the map step of each facing direction and how
// far the view stays behind the robot. Shared with the data generator, which
// sizes the map's border from them.
#pragma once
#include <cstdint>

// Per facing direction 0..7: (x, y) by which the view target trails the robot.
constexpr int16_t DirLead[8][2] = {{8, 6}, {6, 8}, {4, 10}, {2, 9}, {1, 7}, {3, 5}, {5, 3}, {7, 4}};

// Per facing direction 0..7: (column, row) change of one step forward.
constexpr int16_t DirStep[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

// Robot numbers 0..9 have a direction entry; the player is robot 1.
constexpr uint8_t RobotDirCount = 10;

// A robot view is drawn 50 pixels up and left of its tile position.
constexpr int16_t RobotOffset = 50;
