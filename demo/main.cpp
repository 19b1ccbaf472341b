// The walk demo program: runs in the current folder, where its data files are.
#include "demo/walk/walk_demo.h"

int main() { WalkDemo(); }
