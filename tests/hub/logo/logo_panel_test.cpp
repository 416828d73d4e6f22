// The logo page and the onboarding survey.
#include "hub/logo/logo_panel.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/runtime/engine_event_id.h"
#include "framework/runtime/i18n_mgr.h"
#include "hub/home/home_panel.h"
#include "tests/hub/nav/hub_fixture.h"

namespace hub_test {
namespace {

using hub::LaunchSurvey;
using hub::LogoPanel;
using hub::SurveyCard;

class LogoPanelTest : public HubFixture {
protected:
    LogoPanel* Open() { return OpenAndShow<LogoPanel>(); }
    // The click goes through the item's own pointer handler with a default event, so it works as a
    // toggle: ticking the same option twice leaves it unchosen.
    static void Tick(SurveyCard& card, std::size_t option) {
        engine::PointerEventData e;
        card.items[option]->OnPointerClick(e);
    }
    bool ContinueEnabled(LaunchSurvey& s) { return s.button->Interactable(); }
};

TEST_F(LogoPanelTest, WithoutTheFlagHomeOpensAfterOneAndAHalfSecondsAndTheLogoCloses) {
    // A value other than 1 has to be in place before the page opens. The recording links start at
    // 1, so without it the check for 1.0 below would pass even if the scroll were never reset.
    m_Links->scroll = 0.3f;
    LogoPanel* logo = Open();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(m_Lines, (std::vector<std::string>{"Event:First_Loading_Page_Show"}));
    EXPECT_FLOAT_EQ(m_Links->scroll, 1.0f);
    EXPECT_TRUE(fw::CSecurePrefs::GetBool("game_need_send_enter_home", false, true));
    EXPECT_FALSE(logo->Survey->Owner().ActiveSelf());
    // 84 frames, then 9 more: the first check falls short of the 1.5 s mark and the second wait
    // ends at about 1.55 s. Home's template loads on a worker, so its arrival is pumped for.
    Advance(1.4f);
    EXPECT_EQ(Mgr().FindPanel<hub::HomePanel>(), nullptr);
    Advance(0.15f);
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::HomePanel>() != nullptr; }));
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<LogoPanel>() == nullptr; }));
    EXPECT_TRUE(Logged("Event:First_Home_Page_Show"));
}

TEST_F(LogoPanelTest, FirstLaunchShowsTheSurveyOnceAndGoesHomeASecondAfterASkip) {
    // Must be written before Open, because the page has already read and cleared it by the time
    // Open returns.
    fw::CSecurePrefs::SetBool("game_need_show_survey", true, true);
    LogoPanel* logo = Open();
    // Cleared before the survey shows, and on disk.
    EXPECT_FALSE(fw::CSecurePrefs::GetBool("game_need_show_survey", true, true));
    // A second store over the same file sees what reached the disk, not what m_Store holds in
    // memory. The default passed is true, so false can come back only from a stored value.
    engine::PreferenceStore reread(m_Dir / "prefs.db");
    fw::CSecurePrefs::UseStore(&reread);
    EXPECT_FALSE(fw::CSecurePrefs::GetBool("game_need_show_survey", true, true));
    // reread is local to this test, so the fixture's store goes back in before the pages touch
    // preferences again.
    fw::CSecurePrefs::UseStore(&m_Store);

    // 54 frames and then 12: hidden at 0.9 s and shown by 1.1 s, which brackets the one-second
    // wait before the survey.
    Advance(0.9f);
    EXPECT_FALSE(logo->Survey->Owner().ActiveSelf());
    Advance(0.2f);
    LaunchSurvey& survey = *logo->Survey;
    ASSERT_TRUE(survey.Owner().ActiveSelf());
    EXPECT_TRUE(Logged("Event:Onbroading_Question_1_Show"));
    EXPECT_FALSE(ContinueEnabled(survey));

    // Card 1: nothing chosen keeps continue off; ticking turns it on, unticking off again.
    SurveyCard& card1 = *survey.card;
    Tick(card1, 0);
    EXPECT_TRUE(ContinueEnabled(survey));
    Tick(card1, 0);
    EXPECT_FALSE(ContinueEnabled(survey));
    Tick(card1, 0);
    // Options are indexed from 0 here but logged from 1, each followed by a comma: items 0 and 2
    // give 1,3, and an untouched text field gives NONE.
    Tick(card1, 2);
    survey.OnContinueClick();
    EXPECT_TRUE(Logged("Event:Onbroading_Question_1_Answer options=1,3, other=NONE"));
    EXPECT_TRUE(Logged("Event:Onbroading_Question_2_Show"));
    EXPECT_EQ(survey.index(), 1);
    EXPECT_FALSE(ContinueEnabled(survey));

    // Card 2 skipped: no answer for it, page 2, home a second later.
    survey.OnSurveyCardSkipClick();
    EXPECT_TRUE(Logged("Event:Onbroading_Question_Skip page=2"));
    EXPECT_FALSE(Logged("Event:Onbroading_Question_2_Answer options=NONE other=NONE"));
    Advance(0.9f);
    EXPECT_EQ(Mgr().FindPanel<hub::HomePanel>(), nullptr);
    Advance(0.15f);
    ASSERT_TRUE(PumpUntil([this] { return Mgr().FindPanel<hub::HomePanel>() != nullptr; }));
    EXPECT_TRUE(PumpUntil([this] { return Mgr().FindPanel<LogoPanel>() == nullptr; }));
}

TEST_F(LogoPanelTest, AFreeAnswerCountsOnceConfirmedAndTheLastCardSubmits) {
    fw::CSecurePrefs::SetBool("game_need_show_survey", true, true);
    LogoPanel* logo = Open();
    Advance(1.1f);
    LaunchSurvey& survey = *logo->Survey;
    int finished = 0;
    survey.OnFinished.Add([&](int page) { finished = page; });
    SurveyCard& card1 = *survey.card;
    card1.input->SetText("chess");
    EXPECT_FALSE(ContinueEnabled(survey));  // typing alone does not re-check
    // Invoking the end-edit event by hand stands for the player confirming the text; this is what
    // makes the survey re-check its button.
    card1.input->onEndEdit.Invoke(card1.input->GetText());
    EXPECT_TRUE(ContinueEnabled(survey));
    survey.OnContinueClick();
    EXPECT_TRUE(Logged("Event:Onbroading_Question_1_Answer options=NONE other=chess"));
    EXPECT_EQ(survey.buttonText->GetText(), fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Onbroading_Continue));
    Tick(*survey.card2, 1);
    survey.OnContinueClick();
    EXPECT_EQ(survey.buttonText->GetText(), fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Onbroading_Submit));
    // A language change relabels the button at once.
    survey.buttonText->SetText("stale");
    fw::TSingleton<fw::EnumEventSystem>::S().Send(fw::EngineEventID::OnLanguageChange);
    EXPECT_EQ(survey.buttonText->GetText(), fw::I18NMgr::S().GetCurrentLanguageStr(fw::LanguageDefine::Onbroading_Submit));
    Tick(*survey.card3, 1);
    survey.OnContinueClick();
    EXPECT_TRUE(Logged("Event:Onbroading_Question_3_Answer options=2, other=NONE"));
    EXPECT_EQ(finished, 3);
}

}  // namespace
}  // namespace hub_test
