#pragma once
// Whole-object files: JSON files, optionally inside the AES envelope of EncryptUtil::AesStr keyed
// by the two JSON key texts of SecureSettings, and binary object-graph files (nrbf_reader.h).
// Failures are logged and give false or nullopt; nothing is thrown to the caller. Warnings and
// errors of the calls themselves go through the filtered log (fw::Log), reasons straight to the
// engine log.

#include "framework/runtime/bytes.h"
#include "framework/runtime/file_mgr.h"
#include "framework/runtime/json_helper.h"
#include "framework/runtime/nrbf_model.h"

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

struct SerializeHelper {
    // Writes the JSON text of `obj` to `path` (replacing the file atomically). False, with a log
    // line, for an empty path, a null pointer, a value that does not convert, an envelope that
    // cannot be made, or a failed write.
    template <class T>
    static bool SerializeJson(std::string_view path, const T& obj, bool encrypt) {
        if (path.empty()) return WarnAndFail("SerializeJson Without Valid Path.");
        if (IsNull(obj)) return WarnAndFail("SerializeJson obj is Null.");
        return WriteJsonText(path, JsonHelper::ToJson(obj), encrypt);
    }

    // The value read back. nullopt for an empty path (warned), a missing file (silently), an empty
    // file, a text that does not open ("deserialize json error:" + why) or does not parse
    // ("json to obj error :").
    template <class T>
    static std::optional<T> DeserializeJson(std::string_view path, bool encrypt) {
        auto text = ReadJsonText(path, encrypt);
        if (!text) return std::nullopt;
        return JsonHelper::ToObject<T>(*text);
    }

    // The value read from a whole stream, closed at the end in every case. A null stream logs
    // "DeserializeJson Failed!"; an empty stream gives nullopt; a text that does not decrypt logs
    // its reason, then "DeserializeJson Failed!".
    template <class T>
    static std::optional<T> DeserializeJson(std::unique_ptr<std::istream> stream, bool encrypt) {
        auto text = StreamJsonText(std::move(stream), encrypt);
        if (!text) return std::nullopt;
        return JsonHelper::ToObject<T>(*text);
    }

    // The value read from a file found by FileMgr::ReadSync (search folders, then the package).
    // A file that is not found or does not decrypt logs its reason, then "DeserializeJson Failed!".
    template <class T>
    static std::optional<T> DeserializeJsonRelativePath(std::string_view path, bool encrypt,
                                                        const FileMgr& files = FileMgr::S()) {
        auto text = RelativeJsonText(path, encrypt, files);
        if (!text) return std::nullopt;
        return JsonHelper::ToObject<T>(*text);
    }

    // Writes the graph from the start of the file without truncating it first: a longer old file
    // keeps its tail after the new graph (readers stop at the graph's end). False, with an error
    // logged, for an empty path, a graph that does not encode or a failed write.
    static bool SerializeBinary(std::string_view path, const NrbfGraph& graph);

    // Reads one graph from the whole stream, which is closed at the end in every case. A null
    // stream or an unreadable graph logs "DeserializeBinary Failed!" (after the reason, on the
    // engine log) and gives nullopt.
    static std::optional<NrbfGraph> DeserializeBinary(std::unique_ptr<std::istream> stream);
    // The same from a file: an empty path, a missing file and an unreadable graph are warned.
    static std::optional<NrbfGraph> DeserializeBinary(std::string_view path);

private:
    template <class T>
    static bool IsNull(const T& obj) {
        if constexpr (requires { obj == nullptr; }) {
            return obj == nullptr;
        } else {
            return false;
        }
    }
    static bool WarnAndFail(std::string_view text);
    static bool WriteJsonText(std::string_view path, const std::string& json, bool encrypt);
    static std::optional<std::string> ReadJsonText(std::string_view path, bool encrypt);
    static std::optional<std::string> StreamJsonText(std::unique_ptr<std::istream> stream, bool encrypt);
    static std::optional<std::string> RelativeJsonText(std::string_view path, bool encrypt, const FileMgr& files);
    // The JSON text held in a read file's bytes (see OpenEnvelope); nothing when they hold no
    // text or the envelope does not open (logged).
    static std::optional<std::string> DecodedJsonText(ByteView bytes, bool encrypt);
    // The text itself, or with `encrypt` the text inside the envelope (throws when it does not open).
    static std::string OpenEnvelope(std::string text, bool encrypt);
};

}  // namespace fw
