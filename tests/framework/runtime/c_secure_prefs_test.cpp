/*
 * Checks typed preferences written through CSecurePrefs, encrypted or plain, and what each getter
 * returns when a value is missing, empty, unreadable or cannot be decrypted. The fixture installs
 * a fixed pass phrase and a store of its own; tests read that store directly to see the raw text.
 * Settings and store are global to the class, so the fixture puts them back after each test.
 */
#include "framework/runtime/c_secure_prefs.h"
#include "framework/runtime/secure_settings.h"

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using fw::CSecurePrefs;

class CSecurePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Saved = fw::SecureSettings::Current();
        // A fixed pass phrase keeps the cipher texts expected below the same on every run.
        fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "", ""});
        CSecurePrefs::UseStore(&m_Store);
    }
    void TearDown() override {
        // The store is a member of the fixture, so the class must let go of its pointer before the
        // fixture is destroyed.
        CSecurePrefs::UseStore(nullptr);
        fw::SecureSettings::Install(m_Saved);
    }

    // The folder comes before the store, which opens its file there, and is therefore destroyed
    // after it.
    tovex_test::TempDir m_Dir;
    engine::PreferenceStore m_Store{m_Dir / "prefs.sqlite3"};
    fw::SecureSettings m_Saved;
    engine::LogCapture m_Log;
};

TEST_F(CSecurePrefsTest, EncryptedValuesRoundTrip) {
    CSecurePrefs::SetString("name", "abc", true);
    EXPECT_EQ(m_Store.GetString("name"), "WL3ZqsWy8c4bBtDTQFQBMw==");
    EXPECT_EQ(CSecurePrefs::GetString("name", "x", true), "abc");
    CSecurePrefs::SetBool("sound", true, true);
    EXPECT_EQ(m_Store.GetString("sound"), "4zod020RTnxjQZ1l6QI8Hw==");  // the text "1"
    EXPECT_TRUE(CSecurePrefs::GetBool("sound", false, true));

    CSecurePrefs::SetInt("score", -42, true);
    // This value is 2^53 + 1, which a double cannot hold; a detour through one would give back a
    // number ending in 992.
    CSecurePrefs::SetLong("coins", 9007199254740993LL, true);
    CSecurePrefs::SetFloat("volume", 0.1f, true);
    CSecurePrefs::SetDouble("ratio", 1.0 / 3.0, true);
    EXPECT_EQ(CSecurePrefs::GetInt("score", 0, true), -42);
    EXPECT_EQ(CSecurePrefs::GetLong("coins", 0, true), 9007199254740993LL);
    // Exact comparison is intended: the stored text must carry enough digits to restore the same
    // float.
    EXPECT_EQ(CSecurePrefs::GetFloat("volume", 0, true), 0.1f);
    EXPECT_EQ(CSecurePrefs::GetDouble("ratio", 0, true), 1.0 / 3.0);

    // Plain values: invariant text, shortest round trip.
    CSecurePrefs::SetFloat("plain", 0.1f, false);
    CSecurePrefs::SetDouble("plainDouble", 0.1, false);
    EXPECT_EQ(m_Store.GetString("plain"), "0.1");
    EXPECT_EQ(m_Store.GetString("plainDouble"), "0.1");
    EXPECT_EQ(CSecurePrefs::GetFloat("plain", 0, false), 0.1f);
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(CSecurePrefsTest, GetterTable) {
    // Missing keys give the default and touch nothing.
    EXPECT_EQ(CSecurePrefs::GetInt("missing", 7, true), 7);
    EXPECT_TRUE(CSecurePrefs::GetBool("missing", true, true));
    EXPECT_EQ(CSecurePrefs::GetDouble("missing", 2.5, true), 2.5);
    EXPECT_EQ(CSecurePrefs::GetString("missing", "d", true), "d");

    // The empty text is stored as it is and reads as the default.
    CSecurePrefs::SetString("empty", "", true);
    EXPECT_TRUE(m_Store.HasKey("empty"));
    EXPECT_EQ(m_Store.GetString("empty"), "");
    EXPECT_EQ(CSecurePrefs::GetString("empty", "d", true), "d");
    EXPECT_EQ(CSecurePrefs::GetInt("empty", 7, true), 7);
    EXPECT_EQ(CSecurePrefs::GetDouble("empty", 2.5, true), 2.5);
    EXPECT_TRUE(m_Log.Lines().empty());

    // A plain value read as encrypted.
    CSecurePrefs::SetInt("plain", 5, false);
    // The getters differ here: the string getter gives no value instead of the default, the double
    // getter gives 0, and the int getter gives its default and logs. The single log line comes
    // from the last of these.
    EXPECT_EQ(CSecurePrefs::GetString("plain", "d", true), std::nullopt);
    EXPECT_EQ(CSecurePrefs::GetDouble("plain", 2.5, true), 0.0);
    EXPECT_EQ(CSecurePrefs::GetInt("plain", 7, true), 7);
    EXPECT_EQ(m_Log.Count("the value of plain does not read as a number"), 1);

    // A number the cipher gives back, but not 1.
    CSecurePrefs::SetInt("two", 2, true);
    // Only 1 reads as true. Since 2 is a readable number, the default of true is not used either.
    EXPECT_FALSE(CSecurePrefs::GetBool("two", true, true));
    // The text decrypts well but is no number, so the getter logs and falls back to its default.
    CSecurePrefs::SetString("word", "many", true);
    EXPECT_EQ(CSecurePrefs::GetFloat("word", 0.5f, true), 0.5f);
    EXPECT_EQ(m_Log.Count("the value of word does not read as a number"), 1);

    CSecurePrefs::DeleteKey("two");
    EXPECT_FALSE(CSecurePrefs::HasKey("two"));
}

TEST_F(CSecurePrefsTest, BadPassPhraseReadsDefaultsAndWritesNothing) {
    CSecurePrefs::SetInt("score", 10, true);
    // Swapping the phrase midway leaves the stored score as it was. The four encrypted calls that
    // follow write nothing or return defaults, and together they log the complaint once.
    fw::SecureSettings::Install({"too short", "", ""});
    CSecurePrefs::SetInt("score", 99, true);
    CSecurePrefs::SetString("fresh", "x", true);
    EXPECT_EQ(CSecurePrefs::GetInt("score", 3, true), 3);
    EXPECT_EQ(CSecurePrefs::GetString("score", "d", true), "d");
    EXPECT_FALSE(m_Store.HasKey("fresh"));
    EXPECT_EQ(m_Log.Count("pass phrase is not 16 ASCII characters"), 1);
    CSecurePrefs::SetInt("open", 4, false);  // plain values are unaffected
    EXPECT_EQ(CSecurePrefs::GetInt("open", 0, false), 4);

    fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "", ""});
    // Getting 10 and not 99 shows that the refused write did not touch the stored text.
    EXPECT_EQ(CSecurePrefs::GetInt("score", 0, true), 10);  // the old value survived
}

}  // namespace
