#include "hub/base/base_how_to_play.h"

namespace hub {

const engine::TypeInfo& BaseHowToPlay::StaticType() {
    // OnPlayComplete is set at run time by the help page: a copy starts without it.
    static const engine::TypeInfo info =
        engine::TypeInfo::Make<BaseHowToPlay>("BaseHowToPlay", &engine::Behaviour::StaticType());
    return info;
}

}  // namespace hub
