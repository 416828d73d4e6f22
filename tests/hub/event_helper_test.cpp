// The analytics facade: catalogue, routing to the analytics and attribution platforms, parameter
// lists, game times and the install-day milestones.
#include "hub/event_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "framework/runtime/app_config.h"
#include "hub/adjust_event.h"
#include "hub/constants.h"
#include "hub/firebase_event.h"
#include "sdk/events/event_report_mgr.h"
#include "tests/hub/hub_store_fixture.h"
#include "tests/sdk/recording_adapter.h"

namespace {

using hub::EventHelper;
using hub::GameType;
using sdk::EventPlatform;

// Recorders installed once on the process-wide manager (a platform keeps its first adapter).
struct Recorders {
    std::shared_ptr<sdk_test::RecordingAdapter> analytics = std::make_shared<sdk_test::RecordingAdapter>();
    std::shared_ptr<sdk_test::RecordingAdapter> attribution = std::make_shared<sdk_test::RecordingAdapter>();
    // Registration happens in the constructor, so it runs as often as the object is built: once,
    // through the static below.
    Recorders() {
        sdk::EventReportMgr::S().AddAdapter(EventPlatform::Firebase, analytics);
        sdk::EventReportMgr::S().AddAdapter(EventPlatform::Adjust, attribution);
    }
};

Recorders& Recorded() {
    // Built on the first call and kept until the process ends, so the adapters held by the manager
    // and those read by the tests stay the same objects.
    static Recorders recorders;
    return recorders;
}

class EventHelperTest : public tovex_test::HubStoreTest {
protected:
    EventHelperTest() {
        // The recorders outlive each test, so events left by an earlier one have to be dropped
        // here.
        Recorded().analytics->Clear();
        Recorded().attribution->Clear();
        auto& tokens = fw::AppConfig::S().attributionTokens;
        for (std::size_t i = 0; i < hub::AdJustEvent::kMilestones.size(); ++i) {
            // The token carries the milestone's position in the list, from tok000 to tok009. An
            // expected "tok006" therefore means the seventh milestone, and the tests need no real
            // tokens.
            tokens[std::string(hub::AdJustEvent::kMilestones[i])] = "tok00" + std::to_string(i);
        }
    }
    // Installed at 08:00 of the fixture's day (2024-12-30 10:00 UTC), or `daysAgo` days earlier.
    void InstalledDaysAgo(int daysAgo) {
        const std::string date = daysAgo == 0 ? "20241230080000" : "20241229080000";
        fw::CSecurePrefs::SetString(hub::Constants::KEY_GAME_APP_INSTALL_DATE, date, hub::Constants::EncryptionPrefs);
    }
    std::vector<std::string> Analytics() const { return Recorded().analytics->Events(); }
    std::vector<std::string> Attribution() const { return Recorded().attribution->Events(); }
};

TEST(FirebaseEventTest, TheCatalogueHoldsDistinctShortNamesIncludingEveryNameTheFacadeBuilds) {
    const auto& all = hub::FirebaseEvent::kAll;
    // Duplicates collapse in the set, so equal sizes of list and set prove that the names are
    // distinct.
    const std::set<std::string_view> names(all.begin(), all.end());
    EXPECT_EQ(all.size(), 590u);
    EXPECT_EQ(names.size(), 590u);
    // Firebase accepts event names of up to 40 characters.
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](std::string_view n) { return n.size() <= 40; }));
    std::vector<std::string> built{"Game_Time"};
    for (std::string_view milestone : hub::AdJustEvent::kMilestones) built.emplace_back(milestone);
    for (const auto& entry : fw::EnumEntries<GameType>()) {
        // Types without a prefix build no names of their own. With the prefix "Connect", for
        // example, the names are Home_Click_Connect, Connect_Difficulty_Favorites and, if the type
        // has a play time event, Connect_Time. A new game type with a prefix needs these in the
        // catalogue.
        if (const auto prefix = EventHelper::AnalyticsPrefix(entry.value)) {
            built.push_back("Home_Click_" + std::string(*prefix));
            built.push_back(std::string(*prefix) + "_Difficulty_Favorites");
            if (EventHelper::HasPlayTimeEvent(entry.value)) built.push_back(std::string(*prefix) + "_Time");
        }
    }
    for (const std::string& name : built) EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_EQ(hub::FirebaseEvent::Dots_DifficultyClick_Return, "Dots_DifficultyClick_Return");
}

TEST(AdJustEventTest, TheShippedTokensAreDistinctSixCharacterValues) {
    std::string error;
    // Parsed into an object of its own, because the fixture below overwrites the tokens in the
    // shared configuration with made-up ones.
    const auto shipped = fw::AppConfig::Parse(tovex_test::ReadSourceFile("Config/AppConfig.json"), error);
    ASSERT_NE(shipped, nullptr) << error;
    std::set<std::string> tokens;
    for (std::string_view milestone : hub::AdJustEvent::kMilestones) {
        const auto it = shipped->attributionTokens.find(milestone);
        ASSERT_NE(it, shipped->attributionTokens.end()) << milestone;
        EXPECT_TRUE(std::regex_match(it->second, std::regex("[a-z0-9]{6}"))) << it->second;
        tokens.insert(it->second);
    }
    // Ten different values for the milestones looked up: two milestones sharing a token would
    // leave the set smaller.
    EXPECT_EQ(tokens.size(), 10u);
}

TEST_F(EventHelperTest, ParameterFormsReachTheAnalyticsPlatform) {
    EventHelper::LogEvent("Setting_Music", "state", "on");
    EventHelper::LogEvent("Onbroading_Question_Skip", "page", 2);
    EventHelper::LogEvent("Connect_Time", "Time", 1.5f);
    // The value "1,3," ends in a comma of its own and the recorder puts another between
    // parameters, hence the double comma in the expected text.
    EventHelper::LogEvent("Onbroading_Question_1_Answer", {std::string("options"), std::string("1,3,"),
                                                           std::string("other"), std::string("NONE")});
    EventHelper::LogEvent("First_Home_Page_Show", std::vector<sdk::EventValue>{});
    // A key that is not a string costs the event its parameters but not the event itself: it
    // arrives as a bare "Bad_Key".
    EventHelper::LogEvent("Bad_Key", {7, std::string("x")});
    // Names and values come in pairs, so a list of odd length throws. The bare event is still
    // recorded, as the last expected entry shows.
    EXPECT_THROW(EventHelper::LogEvent("Odd", {std::string("a")}), std::invalid_argument);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"Setting_Music{state=on}", "Onbroading_Question_Skip{page=2}",
                                                      "Connect_Time{Time=1.5}",
                                                      "Onbroading_Question_1_Answer{options=1,3,,other=NONE}",
                                                      "First_Home_Page_Show", "Bad_Key", "Odd"}));
    EXPECT_TRUE(Attribution().empty());
}

TEST_F(EventHelperTest, GameTimesNameTheTypeAndThePrefixedEventWhereThereIsOne) {
    // Ludo has no time event of its own and yields one entry, while ColorConnect yields the
    // general event first and then Connect_Time.
    EventHelper::SendGameTimes(GameType::Ludo, 12.5f);
    EventHelper::SendGameTimes(GameType::ColorConnect, 3.0f);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"Game_Time{game_type=Ludo,Time=12.5}",
                                                      "Game_Time{game_type=ColorConnect,Time=3}",
                                                      "Connect_Time{Time=3}"}));
}

TEST_F(EventHelperTest, InstallDayPlayTimeSendsEachReachedMilestoneOnce) {
    InstalledDaysAgo(0);
    // 1500 s are 25 minutes, so one call passes three milestones and must send all three in
    // ascending order. The 60 s after it bring the total to 26 minutes, which reaches nothing new.
    EventHelper::AddPlayTimes(1500.0f);
    EventHelper::AddPlayTimes(60.0f);
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"User_Playtime_10", "User_Playtime_20", "User_Playtime_25"}));
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"tok000", "tok001", "tok002"}));
    EXPECT_TRUE(OnDisk("game_send_day0_played_time_event_25")) << "flags are flushed";
    // 1500 + 60 + 240 = 1800 s. The total is carried from call to call, and the milestones already
    // sent are not repeated.
    EventHelper::AddPlayTimes(240.0f);  // 30 minutes
    EXPECT_EQ(Analytics().back(), "User_Playtime_30");
    EXPECT_EQ(Analytics().size(), 4u);
}

TEST_F(EventHelperTest, DistinctInstallDayGamesSendAtThreeFiveSevenAndTen) {
    InstalledDaysAgo(0);
    int opened = 0;
    for (const auto& entry : fw::EnumEntries<GameType>()) {
        // Stops counting at eleven games, one more than the highest milestone, to show that
        // nothing follows the tenth. None is not a game and is left out.
        if (entry.value == GameType::None || opened == 11) continue;
        EventHelper::AddPlayGames(entry.value);
        EventHelper::AddPlayGames(entry.value);  // the same game again counts once
        ++opened;
    }
    EXPECT_EQ(Analytics(), (std::vector<std::string>{"User_Playgames_3", "User_Playgames_5", "User_Playgames_7",
                                                      "User_Playgames_10"}));
    // The game milestones hold positions 6 to 9 of the list, after the play time ones.
    EXPECT_EQ(Attribution(), (std::vector<std::string>{"tok006", "tok007", "tok008", "tok009"}));
}

TEST_F(EventHelperTest, AfterTheInstallDayNothingCountsOrSends) {
    InstalledDaysAgo(1);
    // An hour and three games would each reach a milestone on the install day. Afterwards even the
    // stored totals are left untouched, so their keys do not come into being.
    EventHelper::AddPlayTimes(3600.0f);
    for (GameType type : {GameType::Chess, GameType::Ludo, GameType::Snake}) EventHelper::AddPlayGames(type);
    EXPECT_TRUE(Analytics().empty());
    EXPECT_FALSE(fw::CSecurePrefs::HasKey(hub::Constants::KEY_GAME_USER_DAY0_PLAYED_TIME));
    EXPECT_FALSE(fw::CSecurePrefs::HasKey(hub::Constants::KEY_GAME_USER_DAY0_PLAYED_GAMES));
}

}  // namespace
