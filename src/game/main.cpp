/*
 * Hands the arguments after the program's name to RunProgram, whose result becomes the exit code.
 */
#include <iostream>

#include "game/program/program.h"

int main(int argc, char** argv) { return game::RunProgram({argv + 1, argv + argc}, std::cout); }
