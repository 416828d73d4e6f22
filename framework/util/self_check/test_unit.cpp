/*
 * Console output shared by the units; every write is flushed at once, so the lines printed before
 * a crash in a collection still reach the console.
 */
#include "framework/util/self_check/test_unit.h"

#include <iostream>

namespace fw {

void BaseTestUnit::WriteBegin(std::string_view title) {
    WriteLine("*********** {0} Begin **********", title);
}

void BaseTestUnit::WriteEnd(std::string_view title) {
    WriteLine("*********** {0} End **********", title);
}

void BaseTestUnit::Write(std::string_view text) {
    std::cout << text << std::flush;
}

void BaseTestUnit::WriteLineText(std::string_view text) {
    std::cout << text << '\n' << std::flush;
}

}  // namespace fw
