// Audio channels, volumes and fades on the platform clock. Every case runs silent and with a
// device (SDL's dummy driver under test), and must behave the same in both.
#include "engine/audio/audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/wav_file.h"
#include "support/temp_dir.h"

namespace {

// The parameter is true for silent and false for a device. Googletest builds a new fixture for
// each test, so channels, volumes and the clock start afresh every time.
class AudioChannels : public ::testing::TestWithParam<bool> {
 protected:
  // Sounds load only after init. The three lengths, 4000, 3000 and 250 ms, are what the timings in
  // the tests below are worked out from.
  void SetUp() override {
    audio.init(/*silent=*/GetParam());
    writeWavTone(dir.file("track.wav"), 4000);
    writeWavTone(dir.file("boss.wav"), 3000, 220);
    writeWavTone(dir.file("shot.wav"), 250, 880);
    track = audio.loadSound(dir.file("track.wav"));
    boss = audio.loadSound(dir.file("boss.wav"));
    shot = audio.loadSound(dir.file("shot.wav"));
    ASSERT_TRUE(track && boss && shot);
  }

  // Declared first and so destroyed last: the sound files outlive the audio object that loaded
  // them.
  TempDir dir;
  nv::Audio audio;
  nv::Sound track, boss, shot;
};

TEST_P(AudioChannels, SoundsKnowTheirLength) {
  EXPECT_NEAR(audio.durationMs(track), 4000, 1);
  EXPECT_NEAR(audio.durationMs(shot), 250, 1);
}

// The first update puts the clock at 1000, so play and fade both count from there: at 1500 the
// fade is half done, and at 2000 it is complete.
TEST_P(AudioChannels, AFadeReachesItsTargetOnTimeAndNeverStopsTheTrack) {
  audio.update(1000);
  ASSERT_EQ(audio.play(track, {.channel = 1, .loops = -1}), 1);
  audio.fadeTo(1, 0, 1000);
  audio.update(1500);
  EXPECT_DOUBLE_EQ(audio.getVolume(1), 0.5);
  audio.update(2000);
  EXPECT_DOUBLE_EQ(audio.getVolume(1), 0);
  audio.update(60000);
  EXPECT_TRUE(audio.isPlaying(1)) << "faded out, still looping";

  // Fading back in continues mid-track.
  audio.fadeTo(1, 1, 1000);
  audio.update(60250);
  EXPECT_DOUBLE_EQ(audio.getVolume(1), 0.25);
  audio.update(61000);
  EXPECT_DOUBLE_EQ(audio.getVolume(1), 1);
  audio.update(61300);
  // The track began at 1000, so by 61300 it has run 60300 ms. That is 15 loops of 4000 plus 300,
  // which shows that the silent stretch did not hold it back.
  EXPECT_NEAR(audio.positionMs(1), std::fmod(60300.0, audio.durationMs(track)), 1e-6);
}

// The first fade is at 0.5 when the second replaces it. The second then covers 0.5 to 1 in a full
// 1000 ms, so halfway through it stands at 0.75.
TEST_P(AudioChannels, ANewFadeStartsFromWhereTheOldOneGot) {
  audio.fadeTo(1, 0, 1000);
  audio.update(500);
  audio.fadeTo(1, 1, 1000);
  audio.update(1000);
  EXPECT_DOUBLE_EQ(audio.getVolume(1), 0.75);
  audio.update(1500);
  EXPECT_DOUBLE_EQ(audio.getVolume(1), 1);
}

TEST_P(AudioChannels, SettingAVolumeCancelsAFade) {
  audio.fadeTo(2, 1, 1000);
  audio.setVolume(2, 0);
  // This is past the end of the fade, so one that had survived setVolume would have brought the
  // volume to 1.
  audio.update(2000);
  EXPECT_EQ(audio.getVolume(2), 0);
}

TEST_P(AudioChannels, TwoLoopingTracksPlayTogetherAtTheirOwnVolumes) {
  audio.setVolume(1, 1);
  ASSERT_EQ(audio.play(track, {.channel = 1, .loops = -1}), 1);
  ASSERT_EQ(audio.play(boss, {.channel = 2, .loops = -1}), 2);
  audio.setVolume(2, 0);
  // Ten minutes are exactly 200 loops of the 3000 ms boss track, so the extra 500 ms is its
  // expected position.
  audio.update(10 * 60 * 1000 + 500);
  EXPECT_TRUE(audio.isPlaying(1));
  EXPECT_TRUE(audio.isPlaying(2));
  EXPECT_EQ(audio.getVolume(1), 1);
  EXPECT_EQ(audio.getVolume(2), 0);
  EXPECT_NEAR(audio.positionMs(2), 500, 1) << "the boss track kept its place while silent";

  audio.fadeTo(1, 0, 1000);
  audio.fadeTo(2, 1, 1000);
  audio.update(10 * 60 * 1000 + 1500);
  EXPECT_EQ(audio.getVolume(1), 0);
  EXPECT_EQ(audio.getVolume(2), 1);
}

TEST_P(AudioChannels, AChannelKeepsItsVolumeAcrossPlays) {
  audio.setVolume(3, 0.25);
  audio.play(shot, {.channel = 3});
  // The shot lasts 250 ms, so by now the channel is free and the next play is a new one, not a
  // restart.
  audio.update(1000);
  ASSERT_FALSE(audio.isPlaying(3));
  audio.play(track, {.channel = 3});
  EXPECT_EQ(audio.getVolume(3), 0.25);
}

TEST_P(AudioChannels, EffectsTakeTheLowestFreeChannelMusicChannelsIncluded) {
  EXPECT_EQ(audio.play(track, {.channel = 1, .loops = -1}), 1);
  EXPECT_EQ(audio.play(boss, {.channel = 2, .loops = -1}), 2);
  EXPECT_EQ(audio.play(shot), 3);
  EXPECT_EQ(audio.play(shot), 4);
  audio.stop(1);  // music switched off: channel 1 is free again
  EXPECT_EQ(audio.play(shot), 1);
  // The three shots all started at clock 0 and end at 250. The boss track still holds channel 2,
  // so the next two plays get 1 and then 3.
  audio.update(250);
  EXPECT_EQ(audio.play(shot), 1) << "the effects ended and freed their channels";
  EXPECT_EQ(audio.play(shot), 3);
}

TEST_P(AudioChannels, AnEffectOnASilencedChannelIsSilent) {
  audio.setVolume(2, 0);  // as start-up leaves the boss channel
  // This shot takes channel 1, which pushes the next one onto the silenced channel 2.
  audio.play(shot);
  EXPECT_EQ(audio.play(shot), 2);
  EXPECT_EQ(audio.getVolume(2), 0);
}

// Endless loops keep the channels from freeing up. A refused play returns 0, which is no channel
// number, since channels count from 1.
TEST_P(AudioChannels, WithEveryChannelBusyAPlayIsRefused) {
  for (int c = 1; c <= nv::Audio::kChannels; ++c) ASSERT_EQ(audio.play(track, {.loops = -1}), c);
  EXPECT_EQ(audio.play(shot), 0);
}

// Here loops counts the repeats after the first play, so 2 means three plays: 750 ms for the 250
// ms shot.
struct PlayLength {
  int loops;
  double endsAtMs;
};

TEST_P(AudioChannels, AFiniteSoundEndsAfterItsPlays) {
  const double length = audio.durationMs(shot);
  for (PlayLength c : {PlayLength{0, length}, PlayLength{2, 3 * length}}) {
    // Starting over returns the clock to 0, so the second case can measure its end from there too.
    // The sound is loaded again after init.
    audio.init(GetParam());
    shot = audio.loadSound(dir.file("shot.wav"));
    int channel = audio.play(shot, {.loops = c.loops});
    audio.update(c.endsAtMs - 1);
    EXPECT_TRUE(audio.isPlaying(channel)) << "loops " << c.loops;
    audio.update(c.endsAtMs);
    EXPECT_FALSE(audio.isPlaying(channel)) << "loops " << c.loops;
  }
}

TEST_P(AudioChannels, PlayingOnABusyChannelRestartsIt) {
  audio.play(track, {.channel = 1, .loops = -1});
  audio.update(1500);
  audio.play(track, {.channel = 1, .loops = -1});
  audio.update(1600);
  // Counted from the restart at 1500. Had the first play carried on, the position would be 1600.
  EXPECT_NEAR(audio.positionMs(1), 100, 1e-9);
}

TEST_P(AudioChannels, MasterVolumeStaysInRange) {
  audio.setMasterVolume(2);
  EXPECT_EQ(audio.getMasterVolume(), 1);
  audio.setMasterVolume(-1);
  EXPECT_EQ(audio.getMasterVolume(), 0);
  EXPECT_EQ(audio.getVolume(1), 1) << "the master volume leaves channel volumes alone";
}

// While suspended the clock stands still; the device's channels must pause with it and go on
// from where they were, and the logical state the game reads must not move at all.
TEST_P(AudioChannels, SuspendPausesEveryChannelAndResumeGoesOnFromThere) {
  // SDL_mixer can only be asked about its channels when there is a device. It numbers them from 0,
  // so channel 1 here is mixer channel 0.
  const bool device = !audio.isSilent();
  audio.update(1000);
  ASSERT_EQ(audio.play(track, {.channel = 1, .loops = -1}), 1);
  ASSERT_EQ(audio.play(boss, {.channel = 2, .loops = -1}), 2);
  audio.setVolume(2, 0);
  audio.fadeTo(2, 1, 1000);
  audio.update(1500);
  // Taken halfway through the fade, at volume 0.5 and 500 ms into the track.
  const double volume2 = audio.getVolume(2), position1 = audio.positionMs(1);

  audio.suspend();
  EXPECT_TRUE(audio.isSuspended());
  if (device) {
    EXPECT_EQ(Mix_Paused(0), 1);
    EXPECT_EQ(Mix_Paused(1), 1);
  }
  EXPECT_EQ(audio.play(shot), 3) << "a play while suspended is taken";
  if (device) {
    EXPECT_EQ(Mix_Paused(2), 1) << "and starts paused";
  }
  EXPECT_TRUE(audio.isPlaying(1));
  EXPECT_TRUE(audio.isPlaying(2));
  EXPECT_EQ(audio.getVolume(2), volume2);
  EXPECT_EQ(audio.positionMs(1), position1);

  audio.resume();
  EXPECT_FALSE(audio.isSuspended());
  if (device) {
    // With -1, SDL_mixer returns how many channels are paused, so 0 means none was left behind.
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_Playing(2), 1);
  }
  // The fade began at 1000 and lasts 1000 ms, so it ends exactly here. The suspension itself added
  // no time, as the clock moves only through update.
  audio.update(2000);
  EXPECT_DOUBLE_EQ(audio.getVolume(2), 1) << "the fade goes on";
  EXPECT_NEAR(audio.positionMs(1), position1 + 500, 1e-9);
}

// What was played and when, as the facility keeps it: each play that started, with its channel,
// loops and the clock of the last update; a refused play is not among them.
TEST_P(AudioChannels, KeepsARecordOfThePlaysItStarted) {
  audio.update(1000);
  // Later plays are asked for relative to this count. Serials rise by one per started play, so the
  // second play after the mark has serial mark + 2.
  const unsigned long long mark = audio.playCount();
  ASSERT_EQ(audio.play(track, {.channel = 1, .loops = -1}), 1);
  audio.update(1250);
  ASSERT_NE(audio.play(shot), 0);
  EXPECT_EQ(audio.play(nv::Sound{}), 0);  // plays nothing, so not played
  const std::vector<nv::PlayedSound> plays = audio.playedSince(mark);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].sound, track);
  EXPECT_EQ(plays[0].channel, 1);
  EXPECT_EQ(plays[0].loops, -1);
  EXPECT_EQ(plays[0].atMs, 1000);
  EXPECT_EQ(plays[1].sound, shot);
  EXPECT_EQ(plays[1].channel, 2);
  EXPECT_EQ(plays[1].atMs, 1250);
  EXPECT_EQ(plays[1].serial, mark + 2);
  EXPECT_TRUE(audio.playedSince(audio.playCount()).empty());

  // A long run keeps only the latest plays.
  for (size_t i = 0; i < 3 * nv::Audio::kPlayHistory; ++i) audio.play(shot, {.channel = 5});
  // The loop above names channel 5 each time, so every play restarts that channel instead of
  // running out of free ones. Asking from 0 then returns only what the history still holds, oldest
  // first, with the newest serial equal to playCount.
  const std::vector<nv::PlayedSound> kept = audio.playedSince(0);
  ASSERT_EQ(kept.size(), nv::Audio::kPlayHistory);
  EXPECT_EQ(kept.back().serial, audio.playCount());
  EXPECT_EQ(kept.front().serial, audio.playCount() - nv::Audio::kPlayHistory + 1);

  // A new init clears the record and starts the count again from 0.
  audio.init(GetParam());
  EXPECT_EQ(audio.playCount(), 0u);
  EXPECT_TRUE(audio.playedSince(0).empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, AudioChannels, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "silent" : "device"; });

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
struct BadFile {
  const char* label;
  const char* contents;  // nullptr: no file at all
};

class AudioBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(AudioBadFile, GivesAHandleThatPlaysNothingAndSaysWhy) {
  TempDir dir;
  const std::string path = dir.file("expl1.mp3");
  // An empty string is not nullptr, so the "empty" case does write a file, one with no bytes.
  if (GetParam().contents) dir.write("expl1.mp3", GetParam().contents);
  nv::Audio audio;
  audio.init(true);

  ::testing::internal::CaptureStderr();
  // Only the load runs under the capture, so the log holds nothing from init or the plays.
  nv::Sound sound = audio.loadSound(path);
  std::string logged = ::testing::internal::GetCapturedStderr();

  EXPECT_FALSE(sound);
  // A handle that failed to load is refused both on an automatic channel and on a named one, and
  // neither channel is left marked as playing.
  EXPECT_EQ(audio.play(sound), 0);
  EXPECT_EQ(audio.play(sound, {.channel = 5}), 0);
  EXPECT_FALSE(audio.isPlaying(1));
  EXPECT_FALSE(audio.isPlaying(5));
  EXPECT_EQ(audio.durationMs(sound), 0);
  EXPECT_NE(logged.find(path), std::string::npos) << logged;
  // One newline means one message per failed load, and the check above wants the path in it.
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
}

INSTANTIATE_TEST_SUITE_P(Table, AudioBadFile,
                         ::testing::Values(BadFile{"missing", nullptr}, BadFile{"empty", ""},
                                           BadFile{"garbage", "ID3 this is not an mp3 at all"},
                                           // An MP3 frame's first bytes and nothing more.
                                           BadFile{"cut_short", "\xff\xfb\xa0\x64"}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
