/*
 * Plays named animations on a small object tree and checks tracks, queues, skins and complete
 * events. SetUp builds a die with a body and three faces, gives the skeleton two clips and three
 * skins, and only then activates it. A listener writes each complete event as "track:name" into a
 * list, and the tests compare that list and the body's transform after moving the clock with
 * RunTo.
 */
#include "engine/anim/skeleton_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/anim/anim_fixture.h"

using namespace engine;

namespace {

// A die: "body" tumbles (rotation), faces "face1".."face3" are shown by skins "P1".."P3".
class SkeletonTest : public tovex_test::AnimTest {
protected:
    SceneObject& die = SceneObject::Create("die");
    SceneObject& body = SceneObject::Create("body", &die);
    SkeletonAnimation* skeleton = nullptr;
    std::vector<std::string> completes;

    void SetUp() override {
        for (int i = 1; i <= 3; ++i) SceneObject::Create("face" + std::to_string(i), &die);
        // Kept inactive until the clips, the skins and the initial skin are set, so that the
        // skeleton does not start up without them.
        die.SetActive(false);
        skeleton = &die.AddComponent<SkeletonAnimation>();
        AnimationClip roll;
        roll.name = "animation";
        // Turns to 90 degrees at 0.25 s and back to 0 at 0.33 s, which makes the clip 0.33 s long.
        // Values not given are zero.
        roll.Track("body", "rotation", {{0, {}}, {0.25f, {0, 0, 90, 0}}, {0.33f, {0, 0, 0, 0}}})
            .Track("body", "scale", {{0, {1, 1, 1, 1}}, {0.33f, {1.5f, 1.5f, 1, 0}}});
        AnimationClip idle;
        idle.name = "idle";
        idle.Track("body", "position", {{0, {}}, {0.5f, {0, 10, 0, 0}}});
        skeleton->animations = {roll, idle};
        for (int i = 1; i <= 3; ++i) skeleton->skins.push_back({"P" + std::to_string(i), {"face" + std::to_string(i)}});
        skeleton->initialSkin = "P1";
        skeleton->OnComplete().Add([this](int track, const std::string& name) {
            completes.push_back(std::to_string(track) + ":" + name);
        });
        die.SetActive(true);
    }
    // The face has to be 1 to 3: the found child is used without a null check.
    bool Shown(int face) const { return die.FindChild("face" + std::to_string(face))->ActiveSelf(); }
};

TEST_F(SkeletonTest, CompleteFiresOncePerNonLoopingPlay) {
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    ASSERT_TRUE(skeleton->SetSkin("P3"));
    skeleton->Initialize();
    EXPECT_TRUE(Shown(3));
    EXPECT_FALSE(Shown(1));
    ASSERT_TRUE(skeleton->SetAnimation(0, "animation", false));
    RunTo(0.25);
    EXPECT_NEAR(body.GetTransform().LocalEulerAngles().z, 90, 1e-2);
    // Time enough for three passes of the 0.33 s clip, yet a play that does not loop may report
    // only one.
    RunTo(1);
    EXPECT_EQ(completes, std::vector<std::string>{"0:animation"});
    EXPECT_NEAR(body.GetTransform().LocalScale().x, 1.5f, 1e-4);  // holds the last pose
    EXPECT_EQ(skeleton->CurrentAnimation(0), "animation");
    ASSERT_TRUE(skeleton->SetAnimation(0, "animation", false));
    RunTo(2);
    EXPECT_EQ(completes.size(), 2u);
}

TEST_F(SkeletonTest, LoopingEntriesCompleteEachPassAndQueuesFollow) {
    skeleton->SetAnimation(1, "idle", true);
    // Passes of 0.5 s end at 0.5, 1.0 and 1.5, which makes three completes.
    RunTo(1.6);
    EXPECT_EQ(completes, (std::vector<std::string>{"1:idle", "1:idle", "1:idle"}));
    completes.clear();
    // Queued behind a looping entry: starts at the end of its present pass (2.0 s).
    ASSERT_TRUE(skeleton->AddAnimation(1, "animation", false));
    RunTo(1.95);
    EXPECT_EQ(skeleton->CurrentAnimation(1), "idle");
    RunTo(2.05);
    EXPECT_EQ(skeleton->CurrentAnimation(1), "animation");
    RunTo(3);
    // The fourth idle pass still completes at 2.0, then the queued clip runs to about 2.33 and
    // completes once.
    EXPECT_EQ(completes, (std::vector<std::string>{"1:idle", "1:animation"}));
    // On an empty track AddAnimation starts at once; a delay counts from the last entry's start.
    skeleton->ClearTracks();
    skeleton->AddAnimation(0, "idle", false);
    // The clock stands at 3, so this one starts at about 3.1 and cuts off idle, which would have
    // run until 3.5.
    skeleton->AddAnimation(0, "animation", false, 0.1f);
    RunTo(3.15);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "animation");
}

TEST_F(SkeletonTest, InitializeRestoresTheSetupPoseAndTimeScaleApplies) {
    // Moved after the die became active, and still restored below: the pose that Initialize brings
    // back includes this change.
    body.GetTransform().SetLocalPosition({5, 5, 0});
    skeleton->timeScale = 2;
    skeleton->SetAnimation(0, "idle", false);
    // At double speed 0.25 s covers the whole 0.5 s clip, so the body reaches 10 and the complete
    // fires.
    RunTo(0.25);
    EXPECT_NEAR(Pos(body).y, 10, 1e-3);
    EXPECT_EQ(completes.size(), 1u);
    skeleton->Initialize();
    EXPECT_EQ(Pos(body), Vector3(5, 5, 0));
    EXPECT_EQ(skeleton->CurrentAnimation(0), "");
    LogCapture log;
    // Unknown names return false, leave the present skin alone and log one line each, hence the
    // count of two.
    EXPECT_FALSE(skeleton->SetAnimation(0, "jump", false));
    EXPECT_FALSE(skeleton->SetSkin("P9"));
    EXPECT_EQ(skeleton->SkinName(), "P1");
    EXPECT_EQ(log.Count("SkeletonAnimation on die"), 2);
}

TEST_F(SkeletonTest, ACompleteListenerMayDestroyTheSkeleton) {
    // Runs after the recording listener from SetUp. Both tracks end their first pass in the same
    // update, so the die is destroyed while the second complete is still due. From then on die,
    // body and skeleton must not be touched; the list belongs to the fixture.
    skeleton->OnComplete().Add([this](int, const std::string&) { DestroyImmediate(&die); });
    skeleton->SetAnimation(0, "idle", true);
    skeleton->SetAnimation(1, "idle", true);
    RunTo(1);
    EXPECT_EQ(completes.size(), 1u);  // the second track's complete is dropped with it
}

}  // namespace
