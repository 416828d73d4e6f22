/*
 * Derives default file names from C++ type information and moves unreadable files out of the way.
 */
#include "framework/runtime/data_class_files.h"

#include "framework/runtime/path_helper.h"
#include "framework/util/string_hash.h"

#include "engine/core/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fw {

std::string DataClassFiles::CacheFolder() {
    return PathHelper::GetPersistentPath("/cache/");
}

std::string DataClassFiles::FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must release it with free.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string DataClassFiles::DefaultFileName(const std::type_info& type, bool hashed) {
    std::string name = FullTypeName(type);
    // The name depends on the type's full name, so renaming the type or its namespace leads to a
    // different file.
    return hashed ? std::to_string(StringHash(std::string_view(name))) : name;
}

bool DataClassFiles::SetAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::string target = path + ".bad";
    // With x.bad and x.1.bad present, x becomes x.2.bad. A failed existence check counts as not
    // present and ends the search.
    for (int n = 1; fs::exists(target, error); ++n) target = path + "." + std::to_string(n) + ".bad";
    fs::rename(path, target, error);
    if (error) {
        engine::log::Error("data file {} could not be set aside: {}", path, error.message());
        return false;
    }
    engine::log::Warning("unreadable data file kept as {}", target);
    return true;
}

}  // namespace fw
