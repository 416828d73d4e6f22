#pragma once
// Permission bits that hold in a test even when it runs as root: for the guard's life a path has
// the given mode, and the calling thread sets aside the capabilities that override file modes
// (they are per thread, and restored at the end). Without those capabilities (a normal user) the
// mode alone does it.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace tovex_test {

class FileModeGuard {
public:
    FileModeGuard(std::filesystem::path path, std::filesystem::perms mode) : m_Path(std::move(path)) {
        std::error_code error;
        m_Old = std::filesystem::status(m_Path, error).permissions();
        std::filesystem::permissions(m_Path, mode, error);
        if (error) ADD_FAILURE() << "cannot change the mode of " << m_Path << ": " << error.message();
        if (Capabilities(m_Saved)) {
            __user_cap_data_struct dropped[2] = {m_Saved[0], m_Saved[1]};
            dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
            m_Dropped = SetCapabilities(dropped);
        }
    }
    ~FileModeGuard() {
        if (m_Dropped) SetCapabilities(m_Saved);
        std::error_code error;
        std::filesystem::permissions(m_Path, m_Old, error);
    }
    FileModeGuard(const FileModeGuard&) = delete;
    FileModeGuard& operator=(const FileModeGuard&) = delete;

private:
    static bool Capabilities(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capget, &header, data) == 0;
    }
    static bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        return syscall(SYS_capset, &header, data) == 0;
    }

    std::filesystem::path m_Path;
    std::filesystem::perms m_Old = std::filesystem::perms::unknown;
    __user_cap_data_struct m_Saved[2] = {};
    bool m_Dropped = false;
};

// A folder that can be read and entered but not written.
inline constexpr std::filesystem::perms kReadOnlyFolder =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec | std::filesystem::perms::group_read |
    std::filesystem::perms::group_exec | std::filesystem::perms::others_read | std::filesystem::perms::others_exec;

}  // namespace tovex_test
