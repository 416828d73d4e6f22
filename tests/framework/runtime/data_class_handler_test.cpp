/*
 * Exercises the handler that loads one data record from a file, holds it and writes it back, using
 * a temporary data folder and real files. The fixture points the data folder there and installs
 * its own keys, then puts both back, since that state is shared beyond a single test. Records pass
 * through Load, the dirty mark and Save, and the results are read back from disk with a separate
 * call. Auto-save is driven by hand through the runtime's frames, pause and quit.
 */
#include "framework/runtime/data_class_handler.h"
#include "framework/runtime/io_helper.h"
#include "framework/runtime/secure_settings.h"
#include "framework/runtime/serialize_helper.h"
#include "framework/util/string_hash.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/folders.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace dctest {

// The record type most tests store. Its field values tell where a record came from: level 0 is a
// bare object, level 1 with the name "new" is the default data, and 7 is a value that a test
// saved.
struct Progress : fw::IDataClass {
    int level = 0;
    std::string name;
    bool sound = false;
    // Counts the load-finish calls on this object. As it is left out of the JSON fields, a count
    // from an earlier run cannot come back from the file.
    int loadFinishes = 0;  // not a JSON member
    bool throwOnLoadFinish = false;

    static void DescribeJson(fw::JsonFields<Progress>& f) {
        f.Add("level", &Progress::level).Add("name", &Progress::name).Add("sound", &Progress::sound);
    }
    std::string ToString() const override { return fw::DataClassText(*this); }
    void InitWithDefaultData() override {
        level = 1;
        name = "new";
    }
    void OnDataLoadFinish() override {
        ++loadFinishes;
        if (throwOnLoadFinish) throw std::runtime_error("finish failed");
    }
};

// The flag is set in the constructor because the handler creates the record itself inside Load,
// which leaves the test no moment to set it before the load-finish call.
struct Throwing : Progress {
    Throwing() { throwOnLoadFinish = true; }
    static void DescribeJson(fw::JsonFields<Throwing>& f) { f.Include<Progress>(); }
};

struct Other : fw::IDataClass {
    static void DescribeJson(fw::JsonFields<Other>&) {}
};

}  // namespace dctest

namespace {

namespace fs = std::filesystem;
using Handler = fw::DataClassHandler<dctest::Progress>;

class DataClassHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::folders::SetDataFolder(m_Dir.Path());
        // The current settings are kept before the test's own are installed. In the reverse order
        // TearDown would put back the test's keys.
        m_Saved = fw::SecureSettings::Current();
        fw::SecureSettings::Install({"A1b2C3d4E5f6G7h8", "abcdefghijk", "lmnopqrstuv"});
    }
    void TearDown() override {
        fw::SecureSettings::Install(m_Saved);
        engine::folders::SetDataFolder({});
    }

    // The double slash is part of the expected text: paths are compared as strings, not as file
    // system locations, so "/cache/" would not match.
    std::string CacheFolder() const { return m_Dir.Path().string() + "//cache/"; }
    // Reads the file without a handler, so that a check on saved data does not depend on the
    // handler's own Load. The last argument is true because the records are stored encrypted.
    static std::optional<dctest::Progress> ReadBack(const std::string& path) {
        return fw::SerializeHelper::DeserializeJson<dctest::Progress>(path, true);
    }

    tovex_test::TempDir m_Dir;
    fw::SecureSettings m_Saved;
    engine::Runtime m_Runtime;
    engine::LogCapture m_Log;
};

TEST_F(DataClassHandlerTest, FileNames) {
    EXPECT_EQ(Handler::persistentDataPath4Recorder(), CacheFolder());
    EXPECT_TRUE(fs::is_directory(CacheFolder()));

    const std::string fullName = "dctest::Progress";
    struct Case {
        bool encrypt;
        std::string fileName, appended, expected;
    };
    // With no file name, the name comes from the type: its hash when encrypting, the plain type
    // name otherwise. The appended text goes after either kind of name, so "progress" and ".v2"
    // give "progress.v2".
    const Case cases[] = {
        {true, "", "", std::to_string(fw::StringHash(std::string_view(fullName)))},
        {false, "", "", fullName},
        {true, "", ".json", std::to_string(fw::StringHash(std::string_view(fullName))) + ".json"},
        {true, "progress", ".v2", "progress.v2"},
    };
    for (const Case& c : cases) {
        Handler handler;
        handler.ENCRY = c.encrypt;
        handler.SetFileName(c.fileName);
        handler.SetFilePathDir(c.appended);
        EXPECT_EQ(handler.dataFilePath(), CacheFolder() + c.expected) << c.expected;
        handler.SetFileName("late");  // the path is fixed on first use
        EXPECT_EQ(handler.dataFilePath(), CacheFolder() + c.expected);
    }
    Handler handler;
    // Encryption is switched off so that the name can be compared as readable text. The path
    // follows the type asked for, not the handler's own record type.
    handler.ENCRY = false;
    EXPECT_EQ(handler.GetDataFilePathByType<dctest::Other>(), CacheFolder() + "dctest::Other");
}

TEST_F(DataClassHandlerTest, AMissingFileGivesADirtyDefaultThatTheNextAutoSaveWrites) {
    Handler handler;
    handler.Load();
    ASSERT_NE(handler.data(), nullptr);
    EXPECT_EQ(handler.data()->level, 1);
    EXPECT_TRUE(handler.data()->isDirty());
    EXPECT_EQ(handler.data()->loadFinishes, 1);
    EXPECT_EQ(handler.GetData<dctest::Progress>(), handler.data());
    EXPECT_EQ(handler.GetData<dctest::Other>(), nullptr);
    // Load has only built the default in memory. The file appears with the first save, which the
    // dirty mark brings about in the next frame.
    EXPECT_FALSE(fw::IOHelper::IsFileExist(handler.dataFilePath()));

    handler.EnableAutoSave();
    m_Runtime.Step();
    EXPECT_FALSE(handler.data()->isDirty());
    auto saved = ReadBack(handler.dataFilePath());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "new");
    EXPECT_TRUE(m_Log.Lines().empty());
}

TEST_F(DataClassHandlerTest, ALoadedRecordIsKeptAndSavedOnlyWhenDirtyOrForced) {
    {
        Handler writer;
        writer.Load();
        writer.data()->level = 7;
        ASSERT_TRUE(writer.Save());
    }
    Handler handler;
    handler.Load();
    EXPECT_EQ(handler.data()->level, 7);
    EXPECT_FALSE(handler.data()->isDirty());
    EXPECT_EQ(handler.data()->loadFinishes, 1);
    EXPECT_EQ(handler.data()->ToString(), "[name=level,value=7][name=name,value=new][name=sound,value=False]");

    // Puts a bare record with level 0 in the file behind the handler's back. If the second Load
    // read it, the level would drop from 7 to 0 and the count of load finishes would change as
    // well.
    ASSERT_TRUE(fw::SerializeHelper::SerializeJson(handler.dataFilePath(), dctest::Progress{}, true));
    handler.Load();  // a record is held: the changed file is not read
    EXPECT_EQ(handler.data()->level, 7);
    EXPECT_EQ(handler.data()->loadFinishes, 1);

    // With the file gone, its presence after a save shows whether that save wrote. The unforced
    // save of a clean record returns false and writes nothing; the forced one recreates the file.
    fs::remove(handler.dataFilePath());
    EXPECT_FALSE(handler.Save(false));
    EXPECT_FALSE(fw::IOHelper::IsFileExist(handler.dataFilePath()));
    EXPECT_TRUE(handler.Save(true));
    EXPECT_EQ(ReadBack(handler.dataFilePath())->level, 7);

    handler.ResetAsNew();
    EXPECT_EQ(handler.data()->level, 1);
    EXPECT_TRUE(handler.data()->isDirty());
    EXPECT_EQ(handler.data()->loadFinishes, 1);
}

TEST_F(DataClassHandlerTest, AFailedWriteIsRetriedAndLands) {
    Handler handler;
    handler.Load();
    const std::string path = handler.dataFilePath();
    fs::create_directory(path);  // the rename over a folder fails
    EXPECT_FALSE(handler.Save());
    // A failed save must leave the mark set, as the later automatic retry depends on it.
    EXPECT_TRUE(handler.data()->isDirty());
    EXPECT_EQ(m_Log.Count("write file error:"), 1);

    handler.EnableAutoSave();
    // The count was 1 from the direct save. Ten frames bring it to 2, so auto-save tried once and
    // then held back instead of trying in each frame.
    m_Runtime.RunFrames(10);  // one try, then a wait
    EXPECT_EQ(m_Log.Count("write file error:"), 2);
    EXPECT_TRUE(handler.data()->isDirty());

    // Clears the obstacle so the next try can succeed. One second of running is enough for the
    // wait to pass, and the error count stays at 2 because no further write fails.
    fs::remove(path);
    m_Runtime.Run(1.0);
    EXPECT_FALSE(handler.data()->isDirty());
    ASSERT_TRUE(ReadBack(path));
    EXPECT_EQ(ReadBack(path)->level, 1);
    EXPECT_EQ(m_Log.Count("write file error:"), 2);
}

TEST_F(DataClassHandlerTest, AnUnreadableFileSurvivesAsBad) {
    Handler first;
    const std::string path = first.dataFilePath();
    // Writes text that cannot be decrypted straight to the handler's path, before the handler has
    // loaded anything.
    ASSERT_TRUE(fw::IOHelper::WriteFile(path, "not an envelope"));
    first.Load();
    EXPECT_EQ(first.data()->level, 1);
    EXPECT_TRUE(first.data()->isDirty());
    EXPECT_EQ(fw::IOHelper::ReadFile(path + ".bad"), "not an envelope");
    ASSERT_TRUE(first.Save());
    EXPECT_TRUE(ReadBack(path));
    EXPECT_EQ(fw::IOHelper::ReadFile(path + ".bad"), "not an envelope");

    // A later bad file does not replace the earlier one.
    ASSERT_TRUE(fw::IOHelper::WriteFile(path, "{}"));  // plain JSON where an envelope is expected
    Handler second;
    second.Load();
    EXPECT_EQ(fw::IOHelper::ReadFile(path + ".bad"), "not an envelope");
    // The name ".bad" is already taken, so the second unreadable file gets ".1.bad". The check
    // that follows shows the file was moved, not copied: nothing is left at the original path.
    EXPECT_EQ(fw::IOHelper::ReadFile(path + ".1.bad"), "{}");
    EXPECT_FALSE(fw::IOHelper::IsFileExist(path));
}

TEST_F(DataClassHandlerTest, AThrowingLoadFinishIsLoggedAndTheRecordStays) {
    fw::DataClassHandler<dctest::Throwing> handler;
    handler.Load();
    ASSERT_NE(handler.data(), nullptr);
    EXPECT_EQ(handler.data()->level, 1);
    EXPECT_TRUE(handler.data()->isDirty());
    // The exception does not leave Load; it becomes this one log line. The defaults were filled in
    // before the failing call, which is why the level is already 1.
    EXPECT_EQ(m_Log.Texts(), std::vector<std::string>{"save data load error:finish failed"});
}

TEST_F(DataClassHandlerTest, AutoSaveListenersFollowTheSwitchAndTheHandlersLife) {
    Handler handler;
    handler.Load();
    handler.EnableAutoSave();
    handler.EnableAutoSave();
    handler.DisableAutoSave();  // one registration: one removal leaves none
    EXPECT_FALSE(handler.autoSave());
    m_Runtime.RunFrames(2);
    // The record was dirty after Load and two frames did not clear it, so no listener from the
    // doubled enabling is still at work.
    EXPECT_TRUE(handler.data()->isDirty());

    // A handler destroyed with auto-save on leaves nothing behind that runs.
    auto gone = std::make_unique<Handler>();
    gone->SetFileName("gone");
    gone->Load();
    gone->EnableAutoSave();
    const std::string gonePath = gone->dataFilePath();
    // This record is still dirty when its handler goes away, so a leftover frame, pause or quit
    // listener would have something to write. The file check at the end of the test would then
    // find it.
    gone.reset();
    m_Runtime.RunFrames(2);
    m_Runtime.SetPaused(true);
    m_Runtime.SetPaused(false);

    // Pause and quit save; resume does not.
    handler.EnableAutoSave();
    m_Runtime.SetPaused(true);
    EXPECT_FALSE(handler.data()->isDirty());
    // Marked dirty again because the pause has just saved it. Without this, a save on resume could
    // not be told from no save at all.
    handler.data()->SetDataDirty();
    m_Runtime.SetPaused(false);
    EXPECT_TRUE(handler.data()->isDirty());
    m_Runtime.Quit();
    EXPECT_FALSE(handler.data()->isDirty());
    EXPECT_FALSE(fw::IOHelper::IsFileExist(gonePath));
}

}  // namespace
