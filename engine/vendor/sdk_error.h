#pragma once
// What a stand-in throws where a real SDK call can throw (scripted through VendorConfig).

#include <stdexcept>

namespace engine::vendor {

class SdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine::vendor
