// The isometric walk demo: the program's main routine and its stages, each of
// which can be driven on its own. The demo's state lives in these globals.
#pragma once
#include <cstdint>

#include "demo/walk/walk_rules.h"
#include "zelmora/sprite/sprite.h"

extern Sprite FloorTiles;               // one diamond per plane, the plane number is the tile number
extern Sprite FloorMap;                 // plane 0: tile of each cell; plane 1: robot number on it
extern Sprite RobotSprites[8];          // the robot facing each direction 0..7
extern Sprite FanBand;                  // screen rows 22..99 as decorated, drawn back every frame
extern uint8_t* FloorTable;             // the layout table's bytes, or null
extern uint16_t FloorTableWords;        // 16-bit words in FloorTable
extern int16_t RobotX, RobotY;          // the player's cell; 20, 20
extern int16_t ViewX, ViewY;            // map offset of the view; 0, 0
extern int8_t RobotDirs[RobotDirCount]; // facing direction of each robot number

uint16_t Random(uint16_t n);                             // next rand() * n / 32768, in 0..n-1
uint8_t FloorCell(uint8_t plane, int16_t column, int16_t row);  // map byte; off the map tile 3 and no robot
bool StartWalkDemo();                 // mode, files, robots, decoration; false when a load failed
bool DrawWalkFrame();                 // view step, band, floor, robots, coordinates; true if the view moved
uint16_t TakeWalkKey(bool viewMoved); // ReadKey and 100 ms while the view glides, else WaitKey
bool HandleWalkKey(uint16_t key);     // walks or turns the player; false on Esc
void EndWalkDemo();                   // one more key, then everything released
[[noreturn]] void WalkDemo();         // the whole program: ends in text mode with exit code 0
