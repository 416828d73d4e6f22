// The tovex-games program.
#include "engine/core/log.h"

int main() {
    engine::log::Info("tovex-games");
    return 0;
}
