/*
 * Reads and replaces whole files. Both WriteFile forms end in WriteAtomically, which fills,
 * flushes and closes a temporary file before renaming it over the target, and reports failure by a
 * log line and false. Both read forms share ReadAll, which throws IoError instead; ReadFile then
 * hands the bytes to DecodeText, where a byte-order mark picks the conversion to UTF-8. An empty
 * path given to a read or write is logged, not thrown.
 */
#include "framework/runtime/io_helper.h"

#include "engine/core/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fw {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

// Writes every byte to `fd`, retrying short writes; false with errno set on failure.
bool WriteAll(int fd, ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal that interrupts the call before any byte is written is no failure, so the
            // same range is tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary name beside the target, unique within the process and across processes.
std::string TemporaryName(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

bool WriteAtomically(std::string_view path, ByteView bytes) {
    const std::string target(path);
    if (target.empty()) {
        engine::log::Error("write file error:empty path");
        return false;
    }
    const std::string temp = TemporaryName(target);
    // O_EXCL makes the open fail if the name is already taken, so another file's content is never
    // overwritten.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        engine::log::Error("write file error:{}: {}", target, Reason(errno));
        return false;
    }
    // The flush must come before the rename, or a crash could leave the target's name on data that
    // never reached the disk.
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved at once, because close and unlink below may overwrite errno.
    int error = errno;
    // The descriptor is closed in either case, but its error counts only when nothing failed
    // earlier, so the log names the first cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        engine::log::Error("write file error:{}: {}", target, Reason(error));
    }
    return ok;
}

Bytes ReadAll(std::string_view path) {
    const std::string name(path);
    std::error_code error;
    // A folder is reported as not found too, since only regular files pass.
    if (!fs::is_regular_file(fs::path(name), error)) throw IoError("could not find file " + name);
    std::ifstream in(name, std::ios::binary | std::ios::ate);
    if (!in) throw IoError("could not open file " + name + ": " + Reason(errno));
    // Opening with ate put the position at the end, so it equals the file's size.
    const std::streamoff size = in.tellg();
    if (size < 0) throw IoError("could not read file " + name);
    Bytes bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // Catches a file that became shorter after its size was taken.
    if (in.gcount() != size) throw IoError("could not read file " + name);
    return bytes;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Surrogates and values above 0x10FFFF have no valid UTF-8 form.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // For example 0xE9 gives 0xC3 0xA9: the top bits go in the lead byte, the low six in the
        // next.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Code units of `width` bytes (2 or 4) in the given byte order, to UTF-8; unpaired surrogates and
// a cut last unit become U+FFFD.
std::string WideToUtf8(ByteView bytes, int width, bool bigEndian) {
    auto unit = [&](std::size_t at) {
        char32_t value = 0;
        for (int i = 0; i < width; ++i) {
            // The bytes 41 00 give 0x41 in little-endian order and 0x4100 in big-endian order.
            int shift = bigEndian ? 8 * (width - 1 - i) : 8 * i;
            value |= static_cast<char32_t>(bytes[at + static_cast<std::size_t>(i)]) << shift;
        }
        return value;
    };
    const auto step = static_cast<std::size_t>(width);
    std::string out;
    std::size_t i = 0;
    for (; i + step <= bytes.size(); i += step) {
        char32_t c = unit(i);
        // A high surrogate joins the next unit only if that is a low one: D83D DE00 gives 0x10000
        // + 0xF400 + 0x200 = 0x1F600. Otherwise the next unit is not consumed and is decoded by
        // itself.
        if (width == 2 && c >= 0xD800 && c <= 0xDBFF && i + 2 * step <= bytes.size()) {
            char32_t low = unit(i + step);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += step;
            }
        }
        AppendUtf8(out, c);
    }
    if (i < bytes.size()) AppendUtf8(out, 0xFFFD);
    return out;
}


}  // namespace

std::string IOHelper::DecodeText(ByteView b) {
    auto starts = [&](std::initializer_list<std::uint8_t> mark) {
        return b.size() >= mark.size() && std::equal(mark.begin(), mark.end(), b.begin());
    };
    // Must be tested before the UTF-16 mark FF FE, which is the beginning of this one.
    if (starts({0xFF, 0xFE, 0x00, 0x00})) return WideToUtf8(b.subspan(4), 4, false);
    if (starts({0x00, 0x00, 0xFE, 0xFF})) return WideToUtf8(b.subspan(4), 4, true);
    if (starts({0xEF, 0xBB, 0xBF})) return std::string(AsText(b.subspan(3)));
    if (starts({0xFF, 0xFE})) return WideToUtf8(b.subspan(2), 2, false);
    if (starts({0xFE, 0xFF})) return WideToUtf8(b.subspan(2), 2, true);
    return std::string(AsText(b));
}

bool IOHelper::IsFileExist(std::string_view path) {
    std::error_code error;
    return fs::is_regular_file(fs::path(path), error);
}

bool IOHelper::CheckDir(std::string_view path, bool create) {
    std::error_code error;
    const fs::path dir(path);
    if (fs::is_directory(dir, error)) return true;
    if (!create) return false;
    fs::create_directories(dir, error);
    // Asks again instead of using create_directories' result, which is false when the folder
    // already exists, for instance because another process has just made it.
    return fs::is_directory(dir, error);
}

bool IOHelper::WriteFile(std::string_view path, std::string_view text) { return WriteAtomically(path, AsBytes(text)); }

bool IOHelper::WriteFile(std::string_view path, ByteView bytes) { return WriteAtomically(path, bytes); }

std::optional<std::string> IOHelper::ReadFile(std::string_view path) {
    if (path.empty()) {
        engine::log::Error("read file error:{} is null", path);
        return std::nullopt;
    }
    return DecodeText(ReadAll(path));
}

std::optional<Bytes> IOHelper::ReadFileBytes(std::string_view path) {
    if (path.empty()) {
        engine::log::Error("read file error:{} is null", path);
        return std::nullopt;
    }
    return ReadAll(path);
}

bool IOHelper::DeleteFile(std::string_view path) {
    if (!IsFileExist(path)) return false;
    std::error_code error;
    // A failed removal is only logged; the result still says that the file existed.
    if (!fs::remove(fs::path(path), error)) engine::log::Error("delete file error:{}: {}", path, error.message());
    return true;
}

}  // namespace fw
