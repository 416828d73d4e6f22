#pragma once
// The keys of the localised texts, one list of names and ids: the enumeration and its name table
// are generated from it, and the string tables under Resources/Localization/<language>/strings
// name the same keys. Ids are stable (screens and records keep them); new keys take new ids.

#include "framework/util/enum_table.h"

namespace fw {

// clang-format off
#define FW_LANGUAGE_DEFINES(X)              \
    X(None, 0)                              \
    X(Gamepage_Level, 21)                   \
    X(Gamepage_Easy, 22)                    \
    X(Gamepage_Medium, 23)                  \
    X(Gamepage_Hard, 24)                    \
    X(ChessPuzzle_Gamepage_Title, 140)      \
    X(ChessPuzzle_Wrongmove_Title, 141)     \
    X(ChessPuzzle_Wrongmove_Text, 142)      \
    X(ChessPuzzle_Stalemate_Title, 144)     \
    X(ChessPuzzle_Stalemate_Text, 145)      \
    X(Gamepage_No_Reward, 148)              \
    X(ChessPuzzle_Tips_White, 167)          \
    X(ChessPuzzle_Tips_Black, 168)          \
    X(Onbroading_Continue, 227)             \
    X(Onbroading_Submit, 229)
// clang-format on
enum class LanguageDefine : int { FW_LANGUAGE_DEFINES(FW_ENUM_MEMBER) };
FW_ENUM_TABLE(LanguageDefine, FW_LANGUAGE_DEFINES, Plain)

}  // namespace fw
