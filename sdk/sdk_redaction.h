#pragma once
// What the adapters keep out of logs and hand to the SDK stand-ins as their redaction list: the
// values of free-text parameters ("context", "other") appear only as their length, SDK keys and
// app tokens only as their last four characters. Event names, numbers and event tokens appear as
// they are.

#include <string>
#include <string_view>

#include "engine/vendor/redaction.h"

namespace sdk {

const engine::vendor::Redaction& SdkRedaction();
// Gives the installed stand-ins the redaction list (each adapter calls it when it starts its SDK).
void ApplySdkRedaction();
// `value` as a log line may show it: masked to its length when `key` is a free-text parameter.
std::string LoggedParameter(std::string_view key, std::string_view value);
// A key or token as a log line may show it.
std::string LoggedSecret(std::string_view secret);

}  // namespace sdk
