// A music score as the baker reads it from assets/sounds/*.score: tempo,
// instrument settings, sections of bars with chords, drum and bass patterns,
// melodies, and the order the sections play in. The format is described at
// the top of each score file.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "voices.h"

namespace bake {

// One note of a melody lane, in steps from the start of its section.
struct MelodyNote {
  int step = 0;
  int length = 1;
  int midi = 60;
};

// Bars that share chords and patterns; the song plays sections in order.
struct Section {
  int bars = 0;
  std::vector<std::string> chords;                           // one per bar, cycled
  std::map<std::string, std::vector<std::string>> patterns;  // lane -> bar patterns, cycled
  std::map<std::string, std::vector<MelodyNote>> melodies;   // lane -> notes
  std::map<std::string, int> melodyLength;                   // lane -> steps written so far
  bool pad = false;
};

// Mixer settings of one lane that are not part of its voice.
struct LaneMix {
  float delayBeats = 0.f;  // echo time, 0 = none
  float feedback = 0.3f;
  float echoMix = 0.3f;
  int octave = 0;  // octave shift of chord-derived lanes
};

// The whole score of one track.
struct Score {
  float tempo = 120.f;
  int stepsPerBar = 16;
  float peakDb = -3.f;
  std::map<std::string, VoiceParams> voices;
  std::map<std::string, LaneMix> mixes;
  std::map<std::string, Section> sections;
  std::vector<std::string> song;
};

// Reads a score file; on error returns false and sets `error` to a message
// naming the file and line.
bool loadScore(const std::string& path, Score& score, std::string& error);

// Chord tones as semitones above the root, and the root's pitch class, of a
// chord name such as "Am", "F", "G7", "Bbmaj7", "D5". False if unreadable.
bool parseChord(const std::string& name, int& rootClass, std::vector<int>& tones);

// MIDI number of a note name such as "A4", "C#5", "Bb3". False if unreadable.
bool parseNote(const std::string& name, int& midi);

}  // namespace bake
