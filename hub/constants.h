#pragma once
// The hub's constants that the framework relies on.

namespace hub {

struct Constants {
    // Every caller of the encrypted preference store passes this as its crypto flag, so every value
    // written through the store is encrypted.
    static constexpr bool EncryptionPrefs = true;
};

}  // namespace hub
