#pragma once
// The languages the texts are translated to. Stored (under "save_lan") and reported by name.

#include "framework/util/enum_table.h"

namespace fw {

#define FW_ALL_LANGUAGES(X)                                                                              \
    X(Unknown, 0) X(English, 1) X(Spanish, 2) X(Indonesian, 3) X(Portuguese, 4) X(French, 5) X(Vietnamese, 6) \
        X(Malaysia, 7) X(Turkish, 8) X(Russian, 9) X(Thai, 10) X(Polish, 11) X(Ukrainian, 12) X(German, 13)  \
            X(Romanian, 14) X(Bulgarian, 15) X(Italian, 16)
enum class AllLanguage : int { FW_ALL_LANGUAGES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(AllLanguage, FW_ALL_LANGUAGES, Plain)

}  // namespace fw
