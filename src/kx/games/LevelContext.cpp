/*
 * Builds the running game's context from the Statistics singleton and Config's fields.
 */
#include "kx/games/LevelContext.h"

#include "kx/data/Config.h"
#include "kx/data/Statistics.h"

namespace kx {

LevelContext LevelContext::running() {
    return LevelContext(Statistics::getInstance(), Config::effects, Config::profiles);
}

}  // namespace kx
