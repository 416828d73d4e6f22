/*
 * Turns a libzip error code into text that outlives libzip's own error object.
 */
#include "engine/resources/zip_handles.h"

namespace engine {

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace engine
