#pragma once
// Seeded mutations of good fixtures, for tests that feed damaged input to a reader: each call
// makes one variant with a few random edits, the same variants for the same seed on every run.
//
// Byte edits: a flipped bit, a byte or a 32-bit word (either byte order) set to a value that
// readers treat specially, random bytes inserted, a span erased, copied elsewhere or repeated,
// the tail cut off, or a token of the reader's dictionary inserted or written over the bytes.
// JSON edits: a value replaced by one of another kind or an extreme one (huge and tiny numbers,
// long and path-like texts, deep nesting, a copy of another value), a member or an element
// removed, or an element repeated.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace tovex_test {

class Mutator {
public:
    explicit Mutator(std::uint32_t seed, std::vector<std::string> dictionary = {})
        : m_Random(seed), m_Dictionary(std::move(dictionary)) {
        for (const char* token : {"\"", "\\", "{", "}", "[", "]", ",", ":", "\n", "0", "-1", "1e400", "-1e400", "1e-400",
                                  "NaN", "nan", "inf", "99999999999999999999", "2147483648", "-2147483649", "null",
                                  "true", "\"\"", "../", "/", "\xff\xfe"}) {
            m_Dictionary.emplace_back(token);
        }
        m_Dictionary.emplace_back(1, '\0');
    }

    // A whole number below `n` (n > 0).
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_Random); }

    // One to four byte edits of `bytes`.
    std::string Bytes(std::string bytes) {
        const std::size_t edits = 1 + Below(4);
        for (std::size_t i = 0; i < edits; ++i) EditBytes(bytes);
        return bytes;
    }

    // One to three edits of the document's values.
    nlohmann::json Json(nlohmann::json doc) {
        const std::size_t edits = 1 + Below(3);
        for (std::size_t i = 0; i < edits; ++i) EditJson(doc);
        return doc;
    }

private:
    static constexpr std::uint32_t kWords[] = {0, 1, 0x7f, 0x80, 0xff, 0x7fff, 0x8000, 0xffff, 0x7fffffff, 0x80000000,
                                               0xffffffff, 0xfffffffe, 0x10000, 0x1000000};
    static constexpr unsigned char kBytes[] = {0, 1, 0x7f, 0x80, 0xff, 0xfe, 0x20, 0x0a, '"', '{', '[', '0', '9', '-'};

    std::size_t At(const std::string& bytes) { return bytes.empty() ? 0 : Below(bytes.size()); }

    void EditBytes(std::string& bytes) {
        switch (Below(bytes.empty() ? 2 : 9)) {
            case 0: {  // random bytes in
                std::string in(1 + Below(8), '\0');
                for (char& c : in) c = static_cast<char>(Below(256));
                bytes.insert(At(bytes), in);
                break;
            }
            case 1: {  // a dictionary token in
                bytes.insert(At(bytes), m_Dictionary[Below(m_Dictionary.size())]);
                break;
            }
            case 2: bytes[At(bytes)] ^= static_cast<char>(1u << Below(8)); break;
            case 3: bytes[At(bytes)] = static_cast<char>(kBytes[Below(std::size(kBytes))]); break;
            case 4: {  // a word, little or big endian
                const std::uint32_t word = kWords[Below(std::size(kWords))];
                const bool big = Below(2) == 1;
                std::size_t at = At(bytes);
                for (int k = 0; k < 4 && at < bytes.size(); ++k, ++at) {
                    bytes[at] = static_cast<char>((word >> (big ? 24 - 8 * k : 8 * k)) & 0xff);
                }
                break;
            }
            case 5: {  // a span out
                const std::size_t at = At(bytes);
                bytes.erase(at, 1 + Below(std::min<std::size_t>(bytes.size() - at, 64)));
                break;
            }
            case 6: {  // a span copied elsewhere
                const std::size_t at = At(bytes);
                const std::string span = bytes.substr(at, 1 + Below(64));
                bytes.insert(At(bytes), span);
                break;
            }
            case 7: bytes.resize(At(bytes)); break;  // the tail cut off
            case 8: {  // a token written over the bytes
                const std::string& token = m_Dictionary[Below(m_Dictionary.size())];
                const std::size_t at = At(bytes);
                bytes.replace(at, std::min(token.size(), bytes.size() - at), token);
                break;
            }
        }
    }

    // A value of a kind readers treat specially.
    nlohmann::json Extreme(nlohmann::json& doc) {
        switch (Below(16)) {
            case 0: return nullptr;
            case 1: return Below(2) == 1;
            case 2: return -1;
            case 3: return 0;
            case 4: return std::numeric_limits<std::int64_t>::min();
            case 5: return std::numeric_limits<std::uint64_t>::max();
            case 6: return 2147483648.0;
            case 7: return Below(2) ? 1e308 : -1e308;
            case 8: return 4.9e-324;
            case 9: return 0.5;
            case 10: return "";
            case 11: return std::string(1 + Below(4000), 'x');
            case 12: return Below(2) ? "../../outside" : "#/../.";
            case 13: return nlohmann::json::array();
            case 14: {  // nested deeper than any reader expects
                nlohmann::json deep = nlohmann::json::array();
                for (std::size_t i = 0, n = 50 + Below(300); i < n; ++i) deep = nlohmann::json::array({std::move(deep)});
                return deep;
            }
            default: return RandomNode(doc);  // a copy of another value
        }
    }

    // A random value of the document (the root included).
    nlohmann::json& RandomNode(nlohmann::json& doc) {
        nlohmann::json* node = &doc;
        while (node->is_structured() && !node->empty() && Below(3) != 0) {
            auto it = node->begin();
            std::advance(it, static_cast<std::ptrdiff_t>(Below(node->size())));
            node = &*it;
        }
        return *node;
    }

    void EditJson(nlohmann::json& doc) {
        nlohmann::json& node = RandomNode(doc);
        if (node.is_structured() && !node.empty() && Below(3) == 0) {
            auto it = node.begin();
            std::advance(it, static_cast<std::ptrdiff_t>(Below(node.size())));
            if (Below(2) == 0 || !node.is_array()) {
                node.erase(it);  // a member or an element out
            } else {
                nlohmann::json copy = *it;
                node.push_back(std::move(copy));  // an element repeated
            }
            return;
        }
        nlohmann::json replacement = Extreme(doc);
        node = std::move(replacement);
    }

    std::mt19937 m_Random;
    std::vector<std::string> m_Dictionary;
};

}  // namespace tovex_test
