#pragma once
// The vibration facade: haptic feedback through the platform's vibration, only while the player's
// vibration setting is on; each pattern is logged in red on the normal channel. Main thread.

namespace hub {

struct VibrateHelper {
    VibrateHelper() = delete;

    // A constant pattern: amplitude and frequency 0..1, duration in seconds.
    static void Vibrate(float amplitude, float frequency, float duration);
    static void Vibrate() { Vibrate(0.5f, 0.5f, 0.01f); }
    static void TipVibrate() { Vibrate(0.5f, 0.5f, 0.05f); }
    static void HomePanelItemVibrate() { Vibrate(0.5f, 0.1f, 0.015f); }
    static void SubGameItemVibrate() { Vibrate(0.5f, 0.1f, 0.015f); }
    static void BuyItemVibrate() { Vibrate(0.5f, 0.1f, 0.015f); }
    static void FeedBackVibrate() { Vibrate(0.5f, 0.1f, 0.015f); }
    static void FeedBackEmojiVibrate() { Vibrate(0.5f, 0.1f, 0.015f); }

    static bool GetHapticSetting();
};

}  // namespace hub
