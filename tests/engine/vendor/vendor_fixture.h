#pragma once
// A fresh data folder and stand-ins per test, and the event log read back line by line.

#include "engine/vendor/vendor_sdks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace engine::vendor::testing {

class VendorFixture : public ::testing::Test {
protected:
    VendorFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Folder = std::filesystem::temp_directory_path() /
                   (std::string("tovex_vendor_") + info->test_suite_name() + "_" + info->name() + "_" +
                    std::to_string(::getpid()));
        std::filesystem::remove_all(m_Folder);
    }
    ~VendorFixture() override {
        m_Sdks.reset();
        std::filesystem::remove_all(m_Folder);
    }

    VendorSdks& Make(const VendorConfig& config = {}) {
        m_Sdks.reset();
        m_Sdks = std::make_unique<VendorSdks>(m_Folder, config, [] { return std::int64_t{1700000000000}; });
        return *m_Sdks;
    }

    // Every line of the event log, each parsed as JSON (a line that is not JSON fails the test).
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::ifstream in(m_Folder / EventLog::kFileName);
        std::string text;
        while (std::getline(in, text)) {
            Json line = Json::parse(text, nullptr, false);
            EXPECT_FALSE(line.is_discarded()) << "not JSON: " << text;
            lines.push_back(std::move(line));
        }
        return lines;
    }

    // The "name" of each line of `sdk` ("ads", ...), in order.
    std::vector<std::string> Names(const std::string& sdk) const {
        std::vector<std::string> names;
        for (const Json& line : Lines()) {
            if (line["sdk"] == sdk) names.push_back(line["name"].get<std::string>());
        }
        return names;
    }

    std::filesystem::path m_Folder;
    std::unique_ptr<VendorSdks> m_Sdks;
};

}  // namespace engine::vendor::testing
