/*
 * Writes messages and exceptions to the event log, naming an exception by its readable type.
 */
#include "engine/vendor/crash_log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine::vendor {
namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangled buffer comes from malloc, hence std::free; if demangling fails, the raw name
    // is used.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

void CrashLog::Log(std::string_view message) {
    m_Log.Append("crash", "call", "Log", Json{{"message", message}});
}

void CrashLog::LogException(const std::exception& exception) {
    // typeid sees the dynamic type through the reference, so a std::runtime_error is logged as
    // such.
    m_Log.Append("crash", "call", "LogException", Json{{"type", TypeName(typeid(exception))}, {"message", exception.what()}});
}

}  // namespace engine::vendor
