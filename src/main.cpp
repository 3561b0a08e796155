// The game's entry point.
#include "kx/KX.h"

int main(int argc, char** argv) { return kx::KX::main(argc, argv); }
