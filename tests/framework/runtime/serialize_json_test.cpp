/*
 * Covers saving records as JSON, plain or encrypted, and loading them from a path or a stream.
 * Failures are told apart by their log messages: envelope, JSON mapping, path and file writing
 * each have their own. Missing or empty input gives no record and no message. The fixture installs
 * fixed key texts in the process-wide settings and restores the old ones after each test.
 */
#include "framework/runtime/io_helper.h"
#include "framework/runtime/secure_settings.h"
#include "framework/runtime/serialize_helper.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Save {
    int level = 0;
    std::string name;
    static void DescribeJson(fw::JsonFields<Save>& f) { f.Add("level", &Save::level).Add("name", &Save::name); }
};

struct Polymorph {
    virtual ~Polymorph() = default;
    static void DescribeJson(fw::JsonFields<Polymorph>&) {}
};
// Used through a pointer to Polymorph. Nothing here tells the mapping how to name this derived
// type, and writing it is expected to fail.
struct Unnamed : Polymorph {
    static void DescribeJson(fw::JsonFields<Unnamed>&) {}
};

class SerializeJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Saved = fw::SecureSettings::Current();
        fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "abcdefghijk", "lmnopqrstuv"});
    }
    // gtest calls this even after a fatal assertion in the test body, so the test keys do not leak
    // into later tests.
    void TearDown() override { fw::SecureSettings::Install(m_Saved); }

    tovex_test::TempDir m_Dir;
    engine::LogCapture m_Log;
    fw::SecureSettings m_Saved;
};

TEST_F(SerializeJsonTest, RoundTripsPlainAndEncrypted) {
    const std::string path = (m_Dir / "save.json").string();
    Save save{3, "ann"};
    ASSERT_TRUE(fw::SerializeHelper::SerializeJson(path, save, false));
    // The exact text matters: fields in the order DescribeJson adds them, without spaces.
    EXPECT_EQ(fw::IOHelper::ReadFile(path), R"({"level":3,"name":"ann"})");

    ASSERT_TRUE(fw::SerializeHelper::SerializeJson(path, save, true));
    auto text = fw::IOHelper::ReadFile(path);
    ASSERT_TRUE(text);
    // The encrypted file consists of Base64 characters only, so no brace or quote of the JSON
    // shows through.
    EXPECT_EQ(text->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="), std::string::npos);
    auto back = fw::SerializeHelper::DeserializeJson<Save>(path, true);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 3);
    EXPECT_EQ(back->name, "ann");
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(SerializeJsonTest, ReadFailures) {
    EXPECT_FALSE(fw::SerializeHelper::DeserializeJson<Save>((m_Dir / "missing").string(), true));
    EXPECT_TRUE(m_Log.Lines().empty());

    const std::string path = (m_Dir / "plain.json").string();
    ASSERT_TRUE(fw::SerializeHelper::SerializeJson(path, Save{1, "x"}, false));
    // Plain JSON read as encrypted fails at the envelope and never reaches the field mapping.
    EXPECT_FALSE(fw::SerializeHelper::DeserializeJson<Save>(path, true));
    EXPECT_EQ(m_Log.Count("deserialize json error:"), 1);

    // This text breaks off after the colon. Read as plain, it gets past the envelope stage and
    // fails in the mapping, hence the other message.
    ASSERT_TRUE(fw::IOHelper::WriteFile(path, "{\"level\":"));
    EXPECT_FALSE(fw::SerializeHelper::DeserializeJson<Save>(path, false));
    EXPECT_EQ(m_Log.Count("json to obj error :"), 1);

    ASSERT_TRUE(fw::IOHelper::WriteFile(path, ""));
    // Clears the messages of the failures above, so the next check shows that an empty file is
    // passed over in silence.
    m_Log.Clear();
    EXPECT_FALSE(fw::SerializeHelper::DeserializeJson<Save>(path, false));
    EXPECT_TRUE(m_Log.Lines().empty());

    EXPECT_FALSE(fw::SerializeHelper::DeserializeJson<Save>("", false));
    EXPECT_EQ(m_Log.Count("DeserializeJson Without Valid Path."), 1);
}

TEST_F(SerializeJsonTest, WriteFailuresWriteNothing) {
    const std::string path = (m_Dir / "out.json").string();
    EXPECT_FALSE(fw::SerializeHelper::SerializeJson("", Save{}, false));
    EXPECT_EQ(m_Log.Count("SerializeJson Without Valid Path."), 1);
    // A null pointer is refused up front and does not become a JSON null in the file.
    EXPECT_FALSE(fw::SerializeHelper::SerializeJson(path, std::unique_ptr<Polymorph>(), false));
    EXPECT_EQ(m_Log.Count("SerializeJson obj is Null."), 1);
    std::unique_ptr<Polymorph> unnamed = std::make_unique<Unnamed>();
    EXPECT_FALSE(fw::SerializeHelper::SerializeJson(path, unnamed, false));
    EXPECT_EQ(m_Log.Count("to json error:"), 1);
    // Both failures above come before the file is opened, so not even an empty file is left.
    EXPECT_FALSE(fw::IOHelper::IsFileExist(path));

    // Key texts too short for the envelope.
    fw::SecureSettings::Install({});
    EXPECT_FALSE(fw::SerializeHelper::SerializeJson(path, Save{}, true));
    EXPECT_EQ(m_Log.Count("serialize json error:"), 1);
    // Encryption also runs before the file is opened: with unusable keys nothing reaches the disk.
    EXPECT_FALSE(fw::IOHelper::IsFileExist(path));

    // A failed write is reported as a failure.
    EXPECT_FALSE(fw::SerializeHelper::SerializeJson((m_Dir / "no/folder/x.json").string(), Save{}, false));
    EXPECT_EQ(m_Log.Count("write file error:"), 1);
}

TEST_F(SerializeJsonTest, ReadsStreams) {
    auto stream = [](std::string text) { return std::make_unique<std::istringstream>(std::move(text)); };
    // The name is missing from this text. That is no error; only the level is read.
    auto save = fw::SerializeHelper::DeserializeJson<Save>(stream(R"({"level":4})"), false);
    ASSERT_TRUE(save);
    EXPECT_EQ(save->level, 4);
    EXPECT_FALSE(fw::SerializeHelper::DeserializeJson<Save>(stream(""), false));
    EXPECT_TRUE(m_Log.Lines().empty());

    EXPECT_FALSE(fw::SerializeHelper::DeserializeJson<Save>(std::unique_ptr<std::istream>(), false));
    EXPECT_EQ(m_Log.Count("DeserializeJson Failed!"), 1);
    m_Log.Clear();
    EXPECT_FALSE(fw::SerializeHelper::DeserializeJson<Save>(stream(R"({"level":4})"), true));
    EXPECT_EQ(m_Log.Count("deserialize json error:"), 1);
    // A stream that cannot be read logs twice, first the cause and then the general failure. The
    // null stream above logs only the latter.
    EXPECT_EQ(m_Log.Count("DeserializeJson Failed!"), 1);
}

TEST(SecureSettings, ParsesTheSettingsFile) {
    auto settings = fw::SecureSettings::Parse(R"({"cryptoKey":"k","jsonKey":"a","jsonIv":"b"})");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->cryptoKey, "k");
    EXPECT_EQ(settings->jsonIv, "b");
    engine::LogCapture log;
    // Valid JSON, but an array where an object is needed, so nothing is returned and the log says
    // so.
    EXPECT_FALSE(fw::SecureSettings::Parse("[1]"));
    EXPECT_TRUE(log.Contains("secure settings are malformed"));
}

}  // namespace
