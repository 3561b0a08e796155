// The game's entry point.
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/SystemProperties.h"

int main(int argc, char** argv) {
    tavix::SystemProperties::parseArgs(argc, argv);
    tavix::Log::checkVerboseLogSetting();
    tavix::Log::info("Ember&Frost: the game is not assembled yet.");
    return 0;
}
