/*
 * Checks fw::AudioClipData as an ordered list of clips that can also be searched by name: its
 * sorting, lookup, adding, index access and clearing. The clips carry only a name, since none of
 * these operations is tested on sound data.
 */
#include "framework/audio/audio_clip_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fw::AudioClipData;

AudioClipData::ClipPtr Clip(std::string name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    return clip;
}

std::vector<std::string> Names(const AudioClipData& data) {
    std::vector<std::string> names;
    for (const auto& clip : data.audioClipList()) names.push_back(clip->name);
    return names;
}

TEST(AudioClipDataTest, SortsByTheNumberAfterTheLastUnderscoreWithPlainNamesFirst) {
    // The sort key is numeric, so 2 comes before 10. "hit_0_3" sorts by its 3, and "a_b_x" counts
    // as plain because x is no number; the two plain names keep their given order.
    AudioClipData data({Clip("hit_10"), Clip("hit_2"), Clip("plain"), Clip("hit_1"), Clip("a_b_x"), Clip("hit_0_3")});
    data.SortAsFileName();
    EXPECT_EQ(Names(data), (std::vector<std::string>{"plain", "a_b_x", "hit_1", "hit_2", "hit_0_3", "hit_10"}));
}

TEST(AudioClipDataTest, FindTakesTheFirstOfTwoEqualNamesAndAddSkipsKnownNames) {
    AudioClipData::ClipPtr first = Clip("a");
    AudioClipData data({first, nullptr, Clip("a"), Clip("b")});
    EXPECT_EQ(data.Find("a"), first);
    EXPECT_EQ(data.Find("zzz"), nullptr);
    data.AddAudioClip(Clip("b"));
    data.AddAudioClip(nullptr);
    data.AddAudioClip(Clip("c"));
    // The null entry given at construction stays in the list, so 4 entries plus "c" make 5; the
    // second "b" and the added null are skipped.
    EXPECT_EQ(data.audioClipList().size(), 5u);
    EXPECT_EQ(data.Find("c")->name, "c");
    EXPECT_EQ(data.GetAudioClip(4)->name, "c");
    EXPECT_EQ(data.GetAudioClip(5), nullptr);
}

TEST(AudioClipDataTest, AnEmptyListGivesNoClip) {
    AudioClipData data;
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(data.GetRandomClip(), nullptr);
    data.AddAudioClip(Clip("only"));
    EXPECT_EQ(data.GetRandomClip()->name, "only");
    data.ClearAllData();
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(data.Find("only"), nullptr);
}

}  // namespace
