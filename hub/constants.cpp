/*
 * Reads the pass phrase from the current secure settings at each call.
 */
#include "hub/constants.h"

#include "framework/runtime/secure_settings.h"

namespace hub {

std::string Constants::CryptoKey() { return fw::SecureSettings::Current().cryptoKey; }

}  // namespace hub
