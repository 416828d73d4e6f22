/*
 * Inserts group commas by counting the characters left after each one, working on whole UTF-8 code
 * points.
 */
#include "framework/util/big_int_helper.h"

#include <vector>

namespace fw {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::string BigIntHelper::Convert2CurrencyFormat(std::string_view msg, int offset) {
    // Start offsets of the code points.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < msg.size(); ++i) {
        if (!IsContinuationByte(msg[i])) starts.push_back(i);
    }
    std::string out;
    out.reserve(msg.size() + msg.size() / 2);
    const auto count = static_cast<long long>(starts.size());
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : msg.size();
        out.append(msg.substr(starts[k], end - starts[k]));
        const long long following = count - static_cast<long long>(k) - 1;
        // Testing the offset first avoids a modulo by zero; "12345" with offset 2 has 4, then 2
        // characters following at its commas, giving "1,23,45".
        if (offset != 0 && following >= 2 && following % offset == 0) out.push_back(',');
    }
    return out;
}

}  // namespace fw
