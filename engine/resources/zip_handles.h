#pragma once
// Owning handles over libzip's archive and entry objects, and libzip's text for an error code,
// shared by the archive reader and the extractor.

#include <zip.h>

#include <memory>
#include <string>

namespace engine {

struct ZipCloser {
    // Closes without writing: the archives are only read.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileCloser>;

// libzip's message for the error `code` (a ZIP_ER_* value).
std::string ZipErrorText(int code);

}  // namespace engine
