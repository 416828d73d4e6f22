/*
 * Moves JSON text and binary object graphs between memory and files or streams. The JSON templates
 * convert values and leave the text to the helpers here, which add or open the encrypted envelope
 * with the settings installed at that moment. Readers of streams and of relative paths share one
 * decoding step, and binary graphs go through the NRBF reader and writer without encryption.
 */
#include "framework/runtime/serialize_helper.h"

#include "framework/runtime/encrypt_util.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/secure_settings.h"

#include "framework/runtime/nrbf_reader.h"
#include "framework/runtime/nrbf_writer.h"

#include "framework/util/log.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

namespace fw {

// Returns false so that a caller can warn and leave in a single return statement.
bool SerializeHelper::WarnAndFail(std::string_view text) {
    Log::w(text);
    return false;
}

bool SerializeHelper::WriteJsonText(std::string_view path, const std::string& json, bool encrypt) {
    // An empty text stands for a value that did not convert; leaving here keeps an existing file
    // as it was.
    if (json.empty()) return false;
    try {
        std::string text = json;
        if (encrypt) {
            SecureSettings settings = SecureSettings::Current();
            text = EncryptUtil::AesStr(text, settings.jsonKey, settings.jsonIv);
            // An empty result means that no envelope was made, so nothing is written rather than
            // falling back to plain text.
            if (text.empty()) return false;
        }
        return IOHelper::WriteFile(path, text);
    } catch (const std::exception& e) {
        engine::log::Error("serialize json error:{}", e.what());
        return false;
    }
}

std::optional<std::string> SerializeHelper::ReadJsonText(std::string_view path, bool encrypt) {
    if (path.empty()) {
        Log::w("DeserializeJson Without Valid Path.");
        return std::nullopt;
    }
    if (!IOHelper::IsFileExist(path)) return std::nullopt;
    try {
        auto text = IOHelper::ReadFile(path);
        if (!text || text->empty()) return std::nullopt;
        // Opening the envelope may throw; the handler below turns that into a logged nullopt.
        return OpenEnvelope(std::move(*text), encrypt);
    } catch (const std::exception& e) {
        engine::log::Error("deserialize json error:{}", e.what());
        return std::nullopt;
    }
}

std::string SerializeHelper::OpenEnvelope(std::string text, bool encrypt) {
    if (!encrypt) return text;
    SecureSettings settings = SecureSettings::Current();
    return EncryptUtil::UnAesStr(text, settings.jsonKey, settings.jsonIv);
}

std::optional<std::string> SerializeHelper::StreamJsonText(std::unique_ptr<std::istream> stream, bool encrypt) {
    if (!stream) {
        Log::w("DeserializeJson Failed!");
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    Bytes bytes((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>());
    // All bytes are in memory by now, so the stream is closed before decoding, whatever the
    // outcome.
    stream.reset();
    return DecodedJsonText(bytes, encrypt);
}

std::optional<std::string> SerializeHelper::RelativeJsonText(std::string_view path, bool encrypt, const FileMgr& files) {
    auto bytes = files.ReadSync(path);
    if (!bytes) {
        engine::log::Error("deserialize json error:{} not found", path);
        Log::w("DeserializeJson Failed!");
        return std::nullopt;
    }
    return DecodedJsonText(*bytes, encrypt);
}

std::optional<std::string> SerializeHelper::DecodedJsonText(ByteView bytes, bool encrypt) {
    std::string text = IOHelper::DecodeText(bytes);
    if (text.empty()) return std::nullopt;
    try {
        return OpenEnvelope(std::move(text), encrypt);
    } catch (const std::exception& e) {
        engine::log::Error("deserialize json error:{}", e.what());
        Log::w("DeserializeJson Failed!");
        return std::nullopt;
    }
}

bool SerializeHelper::SerializeBinary(std::string_view path, const NrbfGraph& graph) {
    if (path.empty()) {
        Log::e("SerializeBinary Without Valid Path.");
        return false;
    }
    auto encoded = WriteNrbf(graph);
    if (!encoded.bytes) {
        engine::log::Error("serialize binary error:{}", encoded.error);
        return false;
    }
    const std::string name(path);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    bool ok = fd >= 0;
    const Bytes& bytes = *encoded.bytes;
    // One write may take only part of the data. With 10000 bytes and a first write of 4096, the
    // next starts at offset 4096 and asks for the other 5904. A call interrupted by a signal is
    // repeated from the same offset; any other result that is not positive ends the loop as a
    // failure.
    for (std::size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // Saved before close, which may overwrite errno.
    int error = errno;
    // A failing close counts as a failed write, but only when the writes succeeded, so that an
    // earlier reason is the one reported.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) engine::log::Error("serialize binary error:{}: {}", name, std::strerror(error));
    return ok;
}

std::optional<NrbfGraph> SerializeHelper::DeserializeBinary(std::unique_ptr<std::istream> stream) {
    if (!stream) {
        Log::w("DeserializeBinary Failed!");
        return std::nullopt;
    }
    Bytes bytes((std::istreambuf_iterator<char>(*stream)), std::istreambuf_iterator<char>());
    stream.reset();
    auto read = ReadNrbf(bytes);
    if (!read.graph) {
        engine::log::Error("deserialize binary error:{}", read.error);
        Log::w("DeserializeBinary Failed!");
    }
    // The explicit move is needed because a member of a local is not moved implicitly on return.
    return std::move(read.graph);
}

std::optional<NrbfGraph> SerializeHelper::DeserializeBinary(std::string_view path) {
    if (path.empty()) {
        Log::w("DeserializeBinary Without Valid Path.");
        return std::nullopt;
    }
    if (!IOHelper::IsFileExist(path)) {
        Log::w("DeserializeBinary File Not Exit.");
        return std::nullopt;
    }
    std::optional<Bytes> bytes;
    try {
        bytes = IOHelper::ReadFileBytes(path);
    } catch (const IoError& e) {
        engine::log::Error("deserialize binary error:{}", e.what());
    }
    // Without bytes there is nothing to decode, and the default result is used to reach the shared
    // failure path.
    auto read = bytes ? ReadNrbf(*bytes) : NrbfReadResult{};
    if (!read.graph) {
        // The decoder's reason is logged only if it ran; a read error was already logged in the
        // handler above.
        if (bytes) engine::log::Error("deserialize binary error:{}", read.error);
        Log::w("DeserializeBinary Failed:" + std::string(path));
    }
    return std::move(read.graph);
}

}  // namespace fw
