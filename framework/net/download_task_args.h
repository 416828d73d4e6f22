#pragma once
// The checks a downloader makes before it takes a new task.

#include <string>

#include "framework/net/download_callbacks.h"

namespace fw {

// False, with the problem logged as an error, when the downloader is `busy`, the address or the
// local path is empty, or the error or finish callback is missing.
bool CheckDownloadTaskArgs(bool busy, const std::string& uri, const std::string& localPath,
                           const OnDownloadError& onError, const OnDownloadFinished& onFinished);

}  // namespace fw
